#pragma once

#include "engine/io/component_registry.h"

namespace rr {

// Loaders of the tank's behaviours: RoleController, CameraFllowX, Bullet, BulletHitbox, Laser,
// particleMultipleClear.
void RegisterTankLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
