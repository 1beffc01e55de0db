/*
 * Ties three component names to their classes; RolviAdManager is the one registered without scene
 * fields.
 */
#include "game/ads/ads_loaders.h"

#include "game/ads/ads_manager.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"

namespace rr {

void RegisterAdsLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterFields<ADSManager>("ADSManager");
    registry.RegisterFields<TavexManager>("TavexManager");
    registry.RegisterWithoutFields<RolviAdManager>("RolviAdManager");
}

}  // namespace rr
