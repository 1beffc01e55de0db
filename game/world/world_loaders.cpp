/*
 * Binds each world component type to a name in the registry it is given, five of them through
 * RegisterFields and FollowMainCamera through RegisterWithoutFields; the function keeps no state
 * of its own.
 */
#include "game/world/world_loaders.h"

#include "game/world/base_road.h"
#include "game/world/follow_main_camera.h"
#include "game/world/map_manager.h"
#include "game/world/road_color.h"
#include "game/world/show_meters.h"
#include "game/world/sky_color.h"

namespace rr {

void RegisterWorldLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterFields<MapManager>("MapManager");
    registry.RegisterFields<BaseRoad>("BaseRoad");
    registry.RegisterFields<RoadColor>("RoadColor");
    registry.RegisterFields<SkyColor>("SkyColor");
    registry.RegisterFields<ShowMeters>("ShowMeters");
    registry.RegisterWithoutFields<FollowMainCamera>("FollowMainCamera");
}

}  // namespace rr
