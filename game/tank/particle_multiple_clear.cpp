/*
 * Gathers particle systems into lstPs once, then checks them in LateUpdate and despawns the effect
 * when none is alive.
 */
#include "game/tank/particle_multiple_clear.h"

#include "engine/io/scene_fields.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/particle_system.h"
#include "game/flow/pools_manager.h"

namespace rr {

void particleMultipleClear::BuildList() {
    if (built_) {
        return;
    }
    // Set even when nothing is found, so the three hooks that call this never fill the list twice.
    built_ = true;
    if (auto* own = GetNode().GetComponent<eng::ParticleSystem>()) {
        // A particle system on this node stands for the whole effect; direct children count only
        // without one.
        lstPs.push_back(own);
        return;
    }
    for (const auto& child : GetNode().Children()) {
        if (auto* effect = child->GetComponent<eng::ParticleSystem>()) {
            lstPs.push_back(effect);
        }
    }
}

void particleMultipleClear::LateUpdate() {
    for (const eng::ParticleSystem* effect : lstPs) {
        if (effect->IsAlive()) {
            return;
        }
    }
    eng::Node& target = objDelObj ? *objDelObj : GetNode();
    eng::SpawnPool* pool = PoolsManager::POOL_OBJS;
    // An empty list also gets here, and a target the pool does not hold as spawned is left alone.
    if (pool && pool->IsSpawned(target)) {
        pool->Despawn(target);
    }
}

std::span<const eng::SceneField<particleMultipleClear>> particleMultipleClear::SceneFields() {
    static constexpr std::array kFields{
        eng::Reference<&particleMultipleClear::objDelObj, eng::MissingComponent::kError,
                       eng::Presence::kOptional>("objDelObj", "the node removed with the effect (optional)"),
    };
    return kFields;
}

}  // namespace rr
