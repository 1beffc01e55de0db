#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class Node;
class SpawnPool;

// The named spawn pools of an engine, and the clock of their delayed despawns (game time, checked after
// every frame's updates). A pool lives as long as its node: destroying the node removes the pool.
class PoolRegistry {
  public:
    explicit PoolRegistry(Engine& engine);
    ~PoolRegistry();
    PoolRegistry(const PoolRegistry&) = delete;
    PoolRegistry& operator=(const PoolRegistry&) = delete;

    // Makes a pool whose node is a new child `name` of `parent`. A name already in use gives one log line
    // and the existing pool.
    SpawnPool& Create(std::string name, Node& parent);
    // nullptr when no pool has that name.
    SpawnPool* Get(std::string_view name) const;
    const std::vector<std::unique_ptr<SpawnPool>>& Pools() const { return pools_; }

  private:
    friend class PoolAnchor;
    void Forget(const SpawnPool& pool);

    Engine& engine_;
    int hook_ = 0;
    std::vector<std::unique_ptr<SpawnPool>> pools_;
};

}  // namespace eng
