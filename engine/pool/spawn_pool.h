#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

class Engine;
class Node;
class PooledInstance;

// A named set of reusable objects. Every instance is a child of the pool's node while it is in the
// pool, inactive; spawning places and activates one (its components get OnEnable, and Awake the first
// time), despawning deactivates it and puts it back. Instances are made when their template is added
// (the preload, or what a PoolPreload made of it ahead) and only when a template runs dry after that, so
// play neither creates nor destroys objects, and spawning and despawning allocate nothing.
class SpawnPool {
  public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    SpawnPool(Engine& engine, std::string name, Node& node);
    ~SpawnPool();
    SpawnPool(const SpawnPool&) = delete;
    SpawnPool& operator=(const SpawnPool&) = delete;

    const std::string& Name() const { return name_; }
    Node& GetNode() const { return node_; }

    // Registers a template and gives it `preload` instances: first those of `madeAhead` (made by a
    // PoolPreload with the same factory), then as many more as are missing, made now. False, with one log
    // line, when the name is taken or the factory makes nothing.
    bool AddTemplate(std::string name, Factory factory, int preload, std::span<Node* const> madeAhead = {});
    bool HasTemplate(std::string_view name) const { return byName_.contains(name); }

    // Takes an instance of the template, places it at a world position and rotation (under `parent` when
    // given, else under the pool's node) and activates it. nullptr, with one log line, for an unknown name.
    Node* Spawn(std::string_view name, const Vec3& position, const Quat& rotation, Node* parent = nullptr);
    // Returns a spawned instance at once. False, with one log line, for a node that is not a spawned
    // instance of this pool.
    bool Despawn(Node& node);
    // Returns it after `delay` seconds of game time. Despawning it sooner (and so any spawn of it that
    // follows) cancels the wait; a later delayed despawn replaces it.
    bool Despawn(Node& node, float delay);
    void DespawnAll();
    bool IsSpawned(const Node& node) const;

    // Makes instances of the template, pre-warmed in the pool, until it has at least `count`, for a caller
    // that knows how many can be out at once (before play, never during it). Returns how many it made; 0
    // for an unknown name.
    int Stock(std::string_view name, int count);
    // An instance of the template, in the pool or spawned, to read how its objects are made; nullptr for
    // an unknown name or one with no instance.
    const Node* FirstInstance(std::string_view name) const;

    int InstanceCount(std::string_view name) const;
    int SpawnedCount(std::string_view name) const;

    // Lets every component of a new, inactive instance make ahead what its first enable would otherwise
    // make during play (physics bodies and shapes). The instance must already be in the engine.
    static void Prewarm(Node& instance);

  private:
    friend class PooledInstance;
    friend class PoolRegistry;

    struct Instance {
        Node* node = nullptr;  // nullptr once destroyed from outside the pool
        PooledInstance* link = nullptr;
        bool spawned = false;
        bool waitListed = false;
        double despawnAt = -1;  // game time; < 0: no delayed despawn asked
    };
    struct Template {
        std::string name;
        Factory factory;
        std::vector<Instance> instances;
        std::vector<uint32_t> available;  // indices of the instances in the pool, most recently returned last
    };

    bool MakeInstance(uint32_t templateIndex);
    void TakeMadeAhead(uint32_t templateIndex, Node& node);
    // Records `node` (inactive, under the pool's node) as the template's next available instance.
    void Keep(uint32_t templateIndex, Node& node, PooledInstance& link);
    // The instance record of a node of this pool; logs and returns nullptr otherwise.
    Instance* Own(const Node& node, const char* action);
    void Return(uint32_t templateIndex, uint32_t instanceIndex);
    // Called by the registry after every frame's updates.
    void DespawnDue(double now);
    // An instance destroyed from outside the pool.
    void Forget(const PooledInstance& link);
    const Template* FindTemplate(std::string_view name) const;

    Engine& engine_;
    std::string name_;
    Node& node_;
    std::vector<Template> templates_;
    std::map<std::string, uint32_t, std::less<>> byName_;
    struct Pending {
        uint32_t templateIndex;
        uint32_t instanceIndex;
    };
    std::vector<Pending> waiting_;
};

}  // namespace eng
