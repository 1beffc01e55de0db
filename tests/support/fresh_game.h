#pragma once

#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/game_loaders.h"
#include "support/temp_dir.h"

namespace test {

// What a test needs before it loads one of the game's scenes: the engine's and the game's loaders
// registered (once for the test program), a fresh profile in `folder`, and no bonus shells left over
// from an earlier test.
inline void PrepareFreshGame(const TempDir& folder) {
    static const bool registered = [] {
        eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
        rr::RegisterGameLoaders(eng::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
    rr::MyDataManager::storePath = (folder.Path() / "profile.db").string();
    rr::PlayDatas::N_nBDAddBullet = 0;
}

}  // namespace test
