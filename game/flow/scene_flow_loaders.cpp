/*
 * Registers the scene-flow behaviours under the names a scene uses for them, so that the registry
 * can create them while a scene is built.
 */
#include "game/flow/scene_flow_loaders.h"

#include "game/flow/game_start_load.h"
#include "game/flow/load_rotate.h"
#include "game/flow/loading_scene.h"
#include "game/flow/scene_global.h"
#include "game/flow/start_loaded_del.h"
#include "game/flow/ui_get_root.h"
#include "game/flow/ui_manager.h"

namespace rr {

void RegisterSceneFlowLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterWithoutFields<GameStartLoad>("GameStartLoad");
    registry.RegisterWithoutFields<StartLoadedDel>("StartLoadedDel");
    registry.RegisterWithoutFields<SceneGlobal>("SceneGlobal");
    registry.RegisterWithoutFields<UIGetRoot>("UIGetRoot");
    // These three read values from the scene through their field lists; the four above take none.
    registry.RegisterFields<LoadingScene>("LoadingScene");
    registry.RegisterFields<LoadRotate>("LoadRotate");
    registry.RegisterFields<UIManager>("UIManager");
}

}  // namespace rr
