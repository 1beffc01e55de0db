/*
 * Asks the scene switcher for the play scene as soon as the launch scene starts.
 */
#include "game/flow/game_start_load.h"

#include "engine/scene/engine.h"
#include "game/flow/scene_directory.h"
#include "game/flow/scene_switcher.h"

namespace rr {

void GameStartLoad::Start() {
    GetEngine()->Service<SceneSwitcher>().LoadSceneAsync(SceneDirectory::kPlay);
}

}  // namespace rr
