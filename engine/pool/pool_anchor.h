#pragma once

#include "engine/scene/component.h"

namespace eng {

class PoolRegistry;
class SpawnPool;

// Sits on a pool's node and removes the pool from its registry when the node is destroyed.
class PoolAnchor : public Component {
  public:
    PoolAnchor(PoolRegistry& registry, const SpawnPool& pool) : registry_(&registry), pool_(&pool) {}
    ~PoolAnchor() override;

  private:
    friend class PoolRegistry;
    PoolRegistry* registry_;  // nullptr once the registry is gone
    const SpawnPool* pool_;
};

}  // namespace eng
