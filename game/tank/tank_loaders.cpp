/*
 * Registers each tank behaviour under the type name given here as a string, so the names must stay
 * in step with the scene files.
 */
#include "game/tank/tank_loaders.h"

#include "game/tank/bullet.h"
#include "game/tank/bullet_hitbox.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/laser.h"
#include "game/tank/particle_multiple_clear.h"
#include "game/tank/role_controller.h"

namespace rr {

void RegisterTankLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterFields<RoleController>("RoleController");
    registry.RegisterFields<CameraFllowX>("CameraFllowX");
    registry.RegisterFields<Bullet>("Bullet");
    // BulletHitbox has no scene fields to read, unlike the other five.
    registry.RegisterWithoutFields<BulletHitbox>("BulletHitbox");
    registry.RegisterFields<Laser>("Laser");
    registry.RegisterFields<particleMultipleClear>("particleMultipleClear");
}

}  // namespace rr
