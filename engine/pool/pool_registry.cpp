/*
 * Owns the spawn pools by name and, through a hook run after the updates, has them take back the
 * instances whose time is up. Create puts a PoolAnchor on the pool's node, and the anchor calls
 * Forget when that node dies, so the list and the node tree stay in step.
 */
#include "engine/pool/pool_registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/pool/pool_anchor.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {

PoolRegistry::PoolRegistry(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FramePhase::AfterUpdate, [this] {
        const double now = engine_.GetTime().time;
        // An index, with the size read each turn, still works if a despawn's callbacks create a
        // pool and pools_ moves its storage.
        for (size_t i = 0; i < pools_.size(); ++i) {
            pools_[i]->DespawnDue(now);
        }
    });
}

PoolRegistry::~PoolRegistry() {
    engine_.RemoveHook(hook_);
    for (const auto& pool : pools_) {
        if (auto* anchor = pool->GetNode().GetComponent<PoolAnchor>()) {
            // The nodes can outlive the registry, and their anchors must not call Forget on it
            // afterwards.
            anchor->registry_ = nullptr;
        }
    }
}

SpawnPool& PoolRegistry::Create(std::string name, Node& parent) {
    if (SpawnPool* existing = Get(name)) {
        Log::Warning("Pool \"" + name + "\" already exists; keeping the first one");
        return *existing;
    }
    Node& node = parent.CreateChild(name);
    auto& pool = *pools_.emplace_back(std::make_unique<SpawnPool>(engine_, std::move(name), node));
    node.AddComponent<PoolAnchor>(*this, pool);
    return pool;
}

SpawnPool* PoolRegistry::Get(std::string_view name) const {
    const auto it =
        std::find_if(pools_.begin(), pools_.end(), [&](const auto& p) { return p->Name() == name; });
    return it == pools_.end() ? nullptr : it->get();
}

void PoolRegistry::Forget(const SpawnPool& pool) {
    std::erase_if(pools_, [&](const auto& p) { return p.get() == &pool; });
}

}  // namespace eng
