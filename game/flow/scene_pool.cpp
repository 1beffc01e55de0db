#include "game/flow/scene_pool.h"

#include "engine/core/log.h"
#include "engine/pool/pool_registry.h"
#include "engine/scene/engine.h"

namespace rr {

void ScenePool::Awake() {
    auto& registry = GetEngine()->Service<eng::PoolRegistry>();
    eng::SpawnPool* pool = registry.Get(strPool);
    if (!pool) {
        pool = &registry.Create(strPool, GetNode());
    }
    for (auto& entry : templates) {
        if (pool->HasTemplate(entry.name)) {
            eng::Log::Warning("pool \"" + strPool + "\" already holds template \"" + entry.name + "\"");
            continue;
        }
        pool->AddTemplate(entry.name, entry.factory, entry.preload);
    }
}

}  // namespace rr
