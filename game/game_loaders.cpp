/*
 * Collects the loaders of the game's areas behind a single call. Each function called here adds
 * its own component types to the same registry, so a new area becomes loadable by adding its
 * include and its call.
 */
#include "game/game_loaders.h"

#include "game/ads/ads_loaders.h"
#include "game/audio/audio_loaders.h"
#include "game/data/data_loaders.h"
#include "game/flow/flow_loaders.h"
#include "game/flow/scene_flow_loaders.h"
#include "game/online/online_loaders.h"
#include "game/tank/tank_loaders.h"
#include "game/ui/ui_loaders.h"
#include "game/world/world_loaders.h"

namespace rr {

void RegisterGameLoaders(eng::ComponentRegistry& registry) {
    RegisterFlowLoaders(registry);
    RegisterAdsLoaders(registry);
    RegisterDataLoaders(registry);
    RegisterGameAudioLoaders(registry);
    RegisterTankLoaders(registry);
    RegisterGameUiLoaders(registry);
    RegisterWorldLoaders(registry);
    RegisterSceneFlowLoaders(registry);
    RegisterOnlineLoaders(registry);
}

}  // namespace rr
