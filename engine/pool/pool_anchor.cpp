/*
 * Ties a pool's life to its node: when the anchor dies, the registry erases the pool and so
 * deletes it.
 */
#include "engine/pool/pool_anchor.h"

#include "engine/pool/pool_registry.h"

namespace eng {

PoolAnchor::~PoolAnchor() {
    if (registry_) {
        registry_->Forget(*pool_);
    }
}

}  // namespace eng
