#pragma once

#include "engine/io/component_registry.h"

namespace rr {

// Loaders of the world's components: MapManager, BaseRoad, RoadColor, SkyColor, ShowMeters and
// FollowMainCamera.
void RegisterWorldLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
