#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace eng {

class Node;
class SpawnPool;

// Marks a node as an instance of a pool and leads back to it, so any component can return its own
// object (a shell despawning itself). Added by the pool to every instance it makes.
class PooledInstance : public Component {
  public:
    ~PooledInstance() override;

    // The pool this node belongs to; nullptr once the pool is gone.
    SpawnPool* Pool() const { return pool_; }
    // The pool of `node`, or nullptr when it is not a pooled instance.
    static SpawnPool* PoolOf(const Node& node);

  private:
    friend class SpawnPool;
    SpawnPool* pool_ = nullptr;
    uint32_t template_ = 0;
    uint32_t index_ = 0;
};

}  // namespace eng
