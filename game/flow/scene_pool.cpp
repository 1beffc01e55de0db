/*
 * Fills a named pool from a scene's list of templates, in one or two phases. When PrepareNext is
 * called before Awake, it makes the copies piece by piece; Awake then finds or creates the pool
 * and hands it each template with the copies waiting for it. Without those calls Awake passes
 * empty spans.
 */
#include "game/flow/scene_pool.h"

#include <array>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/pool/pool_registry.h"
#include "engine/scene/engine.h"
#include "game/game_bounds.h"

namespace rr {

bool ScenePool::PrepareNext(eng::Engine& engine) {
    if (!madeAhead_) {
        // Batches are queued in the order of templates, and Awake fetches them by that index, so
        // the list must not change in between.
        madeAhead_ = std::make_unique<eng::PoolPreload>(engine, GetNode().Name() + " (preload)", GetNode());
        for (const Entry& entry : templates) {
            madeAhead_->Queue(entry.factory, entry.preload);
        }
    }
    return madeAhead_->MakeNext();
}

void ScenePool::Awake() {
    auto& registry = GetEngine()->Service<eng::PoolRegistry>();
    eng::SpawnPool* pool = registry.Get(strPool);
    if (!pool) {
        pool = &registry.Create(strPool, GetNode());
    }
    for (size_t i = 0; i < templates.size(); ++i) {
        Entry& entry = templates[i];
        // The first template of a name wins; a later one is skipped, and its ready-made copies are
        // not used.
        if (pool->HasTemplate(entry.name)) {
            eng::Log::Warning("pool \"" + strPool + "\" already holds template \"" + entry.name + "\"");
            continue;
        }
        pool->AddTemplate(entry.name, entry.factory, entry.preload,
                          madeAhead_ ? madeAhead_->Made(i) : std::span<eng::Node* const>());
    }
    // What the pool did not take goes with the waiting root.
    madeAhead_.reset();
}

// One scene value fills both the name and the factory.
void ScenePool::Entry::SetTemplate(eng::NamedTemplate found) {
    name = std::move(found.name);
    factory = std::move(found.factory);
}

std::span<const eng::SceneField<ScenePool::Entry>> ScenePool::Entry::SceneFields() {
    static constexpr std::array kFields{
        eng::Required<&Entry::SetTemplate>("template", "the template the pool makes"),
        eng::Optional<&Entry::preload>("preload", "copies made ahead, default 1", GameBounds::kPreload),
    };
    return kFields;
}

std::span<const eng::SceneField<ScenePool>> ScenePool::SceneFields() {
    static constexpr std::array kFields{
        eng::Required<&ScenePool::strPool>("pool",
                                           "the pool's name; the first ScenePool of a name creates it"),
        eng::Required<&ScenePool::templates>("templates", "each {template, preload 0..1000 (default 1)}"),
    };
    return kFields;
}

}  // namespace rr
