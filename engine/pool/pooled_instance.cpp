/*
 * Tells the pool when one of its nodes is destroyed, so that it drops its pointers to that node.
 */
#include "engine/pool/pooled_instance.h"

#include "engine/pool/spawn_pool.h"
#include "engine/scene/node.h"

namespace eng {

PooledInstance::~PooledInstance() {
    if (pool_) {
        pool_->Forget(*this);
    }
}

SpawnPool* PooledInstance::PoolOf(const Node& node) {
    const auto* instance = node.GetComponent<PooledInstance>();
    return instance ? instance->pool_ : nullptr;
}

}  // namespace eng
