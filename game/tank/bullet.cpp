/*
 * Moves a pooled shell in fixed steps, and ends its flight on a road hit or at its maximum range.
 * SetFlyTarget must come after the shell is enabled, since OnEnable clears bIsStart and
 * FixedUpdate does nothing without it. Both endings go through DespawnSelf, which makes the shell
 * ready for reuse.
 */
#include "game/tank/bullet.h"

#include "engine/io/scene_fields.h"
#include "engine/physics/collider2d.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "game/audio/audio_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/game_bounds.h"

namespace rr {
namespace {

// Toward the camera, so a shell aimed anywhere in the play plane has a well-defined roll.
const eng::Vec3 kFacingCamera{0, 0, -1};

}  // namespace

void Bullet::SetFlyTarget(const eng::Vec3& target) {
    bIsStart = false;
    eng::Node& node = GetNode();
    const eng::Vec3 position = node.Position();
    vecStartPos = {position.x, position.y};
    node.LookAt({target.x, target.y, 0}, kFacingCamera);
    bIsStart = true;
}

void Bullet::FixedUpdate() {
    if (!bIsStart) {
        return;
    }
    eng::Node& node = GetNode();
    const float dt = GetEngine()->GetTime().fixedDeltaTime;
    // At the default speed of 40 and a step of 0.02 s this moves 0.8 units, so the range of 100 is
    // used up after about 2.5 s.
    node.SetPosition(node.Position() + node.Forward() * (fSpeed * dt));
    if (glm::distance(node.Position(), eng::Vec3(vecStartPos, 0)) > kMaxFlight) {
        DespawnSelf();
    }
}

void Bullet::OnTriggerEnter(eng::Collider2D& other) {
    if (other.Tag() != "Map") {
        return;
    }
    const eng::Vec3 position = GetNode().Position();
    const int a = GetEngine()->GetRandom().Range(0, 100);
    // Splits the draw into near-equal thirds: up to 32, 33 to 65, and above. A draw of 50 plays
    // Audio_Boom2.
    const std::string& sound = a <= 32   ? PoolNames::Audio_Boom1
                               : a <= 65 ? PoolNames::Audio_Boom2
                                         : PoolNames::Audio_Boom3;
    if (AudioManager::_instance) {
        AudioManager::_instance->Spawn3DAudio(sound, position);
    }
    // Sound and effect are optional: without an audio manager or a pool the hit goes on to the
    // despawn.
    if (PoolsManager::POOL_OBJS) {
        PoolsManager::POOL_OBJS->Spawn(PoolNames::strEFXBoom[PlayDatas::TankIndex()], position,
                                       eng::Quat(1, 0, 0, 0));
    }
    DespawnSelf();
}

void Bullet::DespawnSelf() {
    eng::SpawnPool* pool = PoolsManager::POOL_OBJS;
    // A hit and the range limit can both end the same flight; the second call finds the shell no
    // longer spawned and does nothing.
    if (pool && pool->IsSpawned(GetNode())) {
        bIsStart = false;
        pool->Despawn(GetNode());
    }
}

std::span<const eng::SceneField<Bullet>> Bullet::SceneFields() {
    // Static, because the returned span points into this array after the function has ended.
    static constexpr std::array kFields{
        eng::Required<&Bullet::fSpeed>("fSpeed", "flight speed, metres per second", GameBounds::kShellSpeed),
    };
    return kFields;
}

}  // namespace rr
