/*
 * Looks up the game's pool and shares it through a static pointer, which is null before InitPool
 * and when no such pool exists.
 */
#include "game/flow/pools_manager.h"

#include "engine/core/log.h"
#include "engine/pool/pool_registry.h"
#include "engine/scene/engine.h"
#include "game/flow/pool_names.h"

namespace rr {

void PoolsManager::OnDestroy() {
    // The shared pointer is cleared only when Release returns true; otherwise it is left as it is.
    if (current_.Release()) {
        POOL_OBJS = nullptr;
    }
}

void PoolsManager::InitPool() {
    POOL_OBJS = GetEngine()->Service<eng::PoolRegistry>().Get(PoolNames::POOL);
    if (!POOL_OBJS) {
        eng::Log::Error("the play scene has no pool \"" + PoolNames::POOL + "\"");
    }
}

}  // namespace rr
