#pragma once

#include "engine/io/component_registry.h"

namespace rr {

// ADSManager, TavexManager and RolviAdManager, as the play scene configures them.
void RegisterAdsLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
