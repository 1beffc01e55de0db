/*
 * Passes the component's own node to the pool with the requested delay, if a pool exists.
 */
#include "game/audio/del_keep_clip.h"

#include "engine/pool/spawn_pool.h"
#include "game/flow/pools_manager.h"

namespace rr {

void DelKeepClip::SetDelTime(float fTime) {
    if (PoolsManager::POOL_OBJS) {
        PoolsManager::POOL_OBJS->Despawn(GetNode(), fTime);
    }
}

}  // namespace rr
