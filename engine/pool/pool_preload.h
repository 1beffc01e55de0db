#pragma once

#include <string>
#include <vector>

#include "engine/pool/spawn_pool.h"

namespace eng {

class Engine;
class Node;

// Instances of pool templates made ahead of the pool that will hold them, one per call, so that a scene
// built in slices fills its pools while the previous scene still shows. They wait inactive and pre-warmed
// under a root of their own, kept on scene switches and placed like the node the pool's node usually
// hangs from, until SpawnPool::AddTemplate takes them. Destroying the preload destroys that root with
// whatever no pool took.
class PoolPreload {
  public:
    // `rootName` names the waiting root; it stands where `placedLike` stands in the world.
    PoolPreload(Engine& engine, std::string rootName, const Node& placedLike);
    ~PoolPreload();
    PoolPreload(const PoolPreload&) = delete;
    PoolPreload& operator=(const PoolPreload&) = delete;

    // Queues `count` instances of a template as the next batch (batches are numbered from 0, in order).
    void Queue(SpawnPool::Factory factory, int count);
    // Makes the next queued instance, if any; true while more are left to make. A factory that makes
    // nothing ends its batch: the pool then tries the rest itself and reports it.
    bool MakeNext();
    // The instances of a batch made so far, in the order made, for SpawnPool::AddTemplate.
    const std::vector<Node*>& Made(size_t batch) const { return batches_[batch].made; }

  private:
    class RootLink;
    // Moves past the batches that are complete; true while an instance is left to make.
    bool Left();
    struct Batch {
        SpawnPool::Factory factory;
        size_t count = 0;
        std::vector<Node*> made;
    };

    Engine& engine_;
    Node* root_ = nullptr;  // nullptr once the engine has destroyed it
    RootLink* link_ = nullptr;
    std::vector<Batch> batches_;
    size_t next_ = 0;  // the batch being made
};

}  // namespace eng
