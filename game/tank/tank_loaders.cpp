#include "game/tank/tank_loaders.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/game_bounds.h"
#include "game/tank/bullet.h"
#include "game/tank/bullet_hitbox.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/laser.h"
#include "game/tank/particle_multiple_clear.h"
#include "game/tank/role_controller.h"

namespace rr {
namespace {

// A component of the node at the path in `key`; a node without one is reported in one line.
template <typename T>
void ResolveComponent(const eng::FieldReader& fields, eng::LoadContext& context, const char* key,
                      const char* typeName, T*& out) {
    const std::string where = fields.File() + ": " + fields.PathOf(key);
    context.ResolveNode(fields, key, [&out, where, typeName](eng::Node* node) {
        out = node ? node->GetComponent<T>() : nullptr;
        if (node && !out) {
            eng::Log::Error(where + ": the node \"" + node->Path() + "\" has no " + typeName);
        }
    });
}

std::shared_ptr<eng::PhysicsMaterial2D> ReadMaterial(const eng::FieldReader& fields, const char* key) {
    const std::optional<eng::FieldReader> values = fields.Object(key);
    if (!values) {
        return nullptr;
    }
    const float friction = eng::BoundedFloat(*values, "friction", eng::PhysicsBounds::kFriction);
    const float bounciness = eng::BoundedFloat(*values, "bounciness", eng::PhysicsBounds::kBounciness);
    return std::make_shared<eng::PhysicsMaterial2D>(friction, bounciness);
}

// One node per tank, in tank order.
void ResolveTankNodes(const eng::FieldReader& fields, eng::LoadContext& context, const char* key,
                      std::array<eng::Node*, kTankCount>& out) {
    if (fields.StringList(key).size() != kTankCount) {
        if (fields.Has(key)) {
            fields.Report(key, "needs " + std::to_string(kTankCount) + " node paths, one per tank");
        }
        return;
    }
    context.ResolveNodeList(fields, key, [&out](const std::vector<eng::Node*>& nodes) {
        std::copy_n(nodes.begin(), kTankCount, out.begin());
    });
}

void FillRoleController(RoleController& tank, const eng::FieldReader& fields, eng::LoadContext& context) {
    ResolveComponent(fields, context, "rigbody", "Rigidbody2D", tank.rigbody);
    ResolveComponent(fields, context, "col", "CapsuleCollider2D", tank.col);
    context.ResolveNode(fields, "transShotPos", [&tank](eng::Node* node) { tank.transShotPos = node; });
    context.ResolveNode(fields, "transBulletLookAt",
                        [&tank](eng::Node* node) { tank.transBulletLookAt = node; });
    tank.fTorque = eng::BoundedFloat(fields, "fTorque", GameBounds::kTorque);
    tank.fMaxRotate = eng::BoundedFloat(fields, "fMaxRotate", GameBounds::kTurnSpeed);
    tank.fInLandRotateSpeed = eng::BoundedFloat(fields, "fInLandRotateSpeed", GameBounds::kTurnSpeed);
    ResolveTankNodes(fields, context, "objTanks", tank.objTanks);
    ResolveTankNodes(fields, context, "transFirePos", tank.transFirePos);
    tank.phmTankGameing = ReadMaterial(fields, "phmTankGameing");
    tank.phmTankStop = ReadMaterial(fields, "phmTankStop");
    ResolveComponent(fields, context, "trailRender", "TrailRenderer", tank.trailRender);
}

void FillCameraFllowX(CameraFllowX& rig, const eng::FieldReader& fields, eng::LoadContext& context) {
    context.ResolveNode(fields, "transFllow", [&rig](eng::Node* node) { rig.transFllow = node; });
    rig.fSpeed = eng::BoundedFloat(fields, "fSpeed", GameBounds::kCameraSpeed);
    rig.fMaxY = eng::BoundedFloat(fields, "fMaxY", GameBounds::kCameraMaxY);
    rig.fShootSharkTime = eng::BoundedFloat(fields, "fShootSharkTime", GameBounds::kShakeTime);
    rig.fShootSharkValue = eng::BoundedFloat(fields, "fShootSharkValue", GameBounds::kShakeStrength);
    rig.nShootSharkNum = eng::BoundedInt(fields, "nShootSharkNum", GameBounds::kShakeCount);
    rig.fCameraSharkTime = eng::BoundedFloat(fields, "fCameraSharkTime", GameBounds::kShakeTime);
    rig.fCameraSharkValue = eng::BoundedFloat(fields, "fCameraSharkValue", GameBounds::kShakeStrength);
    rig.nCameraSharkNum = eng::BoundedInt(fields, "nCameraSharkNum", GameBounds::kShakeCount);
}

}  // namespace

void RegisterTankLoaders(eng::ComponentRegistry& registry) {
    registry.Register<RoleController>("RoleController", FillRoleController);
    registry.Register<CameraFllowX>("CameraFllowX", FillCameraFllowX);
    registry.Register<Bullet>("Bullet", [](Bullet& shell, const eng::FieldReader& fields, eng::LoadContext&) {
        shell.fSpeed = eng::BoundedFloat(fields, "fSpeed", GameBounds::kShellSpeed);
    });
    registry.Register<BulletHitbox>("BulletHitbox",
                                    [](BulletHitbox&, const eng::FieldReader&, eng::LoadContext&) {});
    registry.Register<Laser>("Laser", [](Laser& laser, const eng::FieldReader& fields,
                                         eng::LoadContext& context) {
        ResolveComponent(fields, context, "line", "LineRenderer", laser.line);
        context.ResolveNode(fields, "transEndPos", [&laser](eng::Node* node) { laser.transEndPos = node; });
    });
    registry.Register<particleMultipleClear>("particleMultipleClear", [](particleMultipleClear& clear,
                                                                         const eng::FieldReader& fields,
                                                                         eng::LoadContext& context) {
        if (fields.Has("objDelObj")) {
            context.ResolveNode(fields, "objDelObj", [&clear](eng::Node* node) { clear.objDelObj = node; });
        }
    });
}

}  // namespace rr
