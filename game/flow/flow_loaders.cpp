/*
 * Registers the flow components with the engine under their type names; ScenePool goes through
 * RegisterFields, the other three are registered without fields.
 */
#include "game/flow/flow_loaders.h"

#include "game/flow/data_manager.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pools_manager.h"
#include "game/flow/scene_pool.h"

namespace rr {

void RegisterFlowLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterWithoutFields<GameRunManager>("GameRunManager");
    registry.RegisterWithoutFields<DataManager>("DataManager");
    registry.RegisterWithoutFields<PoolsManager>("PoolsManager");
    registry.RegisterFields<ScenePool>("ScenePool");
}

}  // namespace rr
