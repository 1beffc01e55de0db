/*
 * Reuses scene nodes per named template instead of building and destroying them. A template holds
 * its instances in numbered slots and the free slot numbers in a stack: Spawn pops a number,
 * Return pushes it back. The PooledInstance on a node stores its template and slot numbers, so a
 * node handed to Despawn leads straight to its slot. Delayed despawns wait in waiting_ until a
 * call to DespawnDue finds their time reached.
 */
#include "engine/pool/spawn_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/pool/pooled_instance.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {

SpawnPool::SpawnPool(Engine& engine, std::string name, Node& node)
    : engine_(engine), name_(std::move(name)), node_(node) {}

SpawnPool::~SpawnPool() {
    for (auto& t : templates_) {
        for (auto& instance : t.instances) {
            // Surviving nodes must not call Forget on a dead pool. Slots already emptied by Forget
            // have no link to clear.
            if (instance.link) {
                instance.link->pool_ = nullptr;
            }
        }
    }
}

bool SpawnPool::AddTemplate(std::string name, Factory factory, int preload,
                            std::span<Node* const> madeAhead) {
    if (byName_.contains(name)) {
        Log::Error("Pool \"" + name_ + "\": template \"" + name +
                   "\" is registered twice; the second is ignored");
        return false;
    }
    const auto index = static_cast<uint32_t>(templates_.size());
    Template& added = templates_.emplace_back();
    added.name = name;
    added.factory = std::move(factory);
    const size_t count = static_cast<size_t>(std::max(preload, 0));
    added.instances.reserve(count);
    added.available.reserve(count);
    // No more than `preload` nodes are taken over. With preload 5 and 3 nodes made ahead, the loop
    // below makes the other 2.
    for (Node* node : madeAhead.first(std::min(count, madeAhead.size()))) {
        TakeMadeAhead(index, *node);
    }
    for (size_t i = templates_[index].instances.size(); i < count; ++i) {
        if (!MakeInstance(index)) {
            break;
        }
    }
    // Only a template that wanted instances and got none is refused; with preload 0 it is
    // registered and Spawn makes the first one. The name enters byName_ after this point, so
    // dropping the template leaves no stale entry.
    if (count > 0 && templates_[index].instances.empty()) {
        templates_.pop_back();
        return false;
    }
    byName_.emplace(std::move(name), index);
    size_t total = 0;
    for (const Template& each : templates_) {
        total += each.instances.size();
    }
    // waitListed keeps an instance from being queued twice, so room for one entry per instance
    // normally spares Despawn an allocation during play.
    waiting_.reserve(total);
    return true;
}

bool SpawnPool::MakeInstance(uint32_t templateIndex) {
    Template& t = templates_[templateIndex];
    std::unique_ptr<Node> made = t.factory ? t.factory() : nullptr;
    if (!made) {
        Log::Error("Pool \"" + name_ + "\": the factory of template \"" + t.name + "\" made no object");
        return false;
    }
    // Inactive before it joins the tree, so the instance stays out of play until Spawn activates
    // it.
    made->SetActive(false);
    auto& link = made->AddComponent<PooledInstance>();
    Node& node = node_.AddChild(std::move(made));
    Prewarm(node);
    Keep(templateIndex, node, link);
    return true;
}

void SpawnPool::TakeMadeAhead(uint32_t templateIndex, Node& node) {
    node.SetParent(node_, false);
    // The node must already carry a PooledInstance; PoolPreload::MakeNext adds one to each node it
    // makes.
    Keep(templateIndex, node, *node.GetComponent<PooledInstance>());
}

void SpawnPool::Keep(uint32_t templateIndex, Node& node, PooledInstance& link) {
    Template& t = templates_[templateIndex];
    link.pool_ = this;
    link.template_ = templateIndex;
    // Read before the push, the size is the number of the slot about to be filled: 0 for the first
    // instance. Slots are emptied but not erased, so the number stays valid.
    link.index_ = static_cast<uint32_t>(t.instances.size());
    t.instances.push_back({&node, &link});
    t.available.push_back(link.index_);
}

void SpawnPool::Prewarm(Node& instance) {
    std::vector<Component*> components;
    instance.GetComponentsInChildren(components, true);
    for (Component* component : components) {
        component->Prewarm();
    }
}

const SpawnPool::Template* SpawnPool::FindTemplate(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &templates_[it->second];
}

Node* SpawnPool::Spawn(std::string_view name, const Vec3& position, const Quat& rotation, Node* parent) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        Log::Error("Pool \"" + name_ + "\": no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    const uint32_t templateIndex = found->second;
    if (templates_[templateIndex].available.empty()) {
        if (!MakeInstance(templateIndex)) {
            return nullptr;
        }
        // The pool grows by a single instance each time, so a template that is 3 short logs this
        // three times.
        Log::Warning("Pool \"" + name_ + "\": template \"" + templates_[templateIndex].name +
                     "\" ran dry; grown to " + std::to_string(templates_[templateIndex].instances.size()) +
                     " instances");
    }
    Template& t = templates_[templateIndex];
    // The instance returned last goes out first. After a preload of 3 the free numbers are 0, 1,
    // 2, and the first spawn gets 2.
    const uint32_t index = t.available.back();
    t.available.pop_back();
    Instance& instance = t.instances[index];
    // Set before activation, so that a component despawning its own node as it wakes passes the
    // check in Own.
    instance.spawned = true;
    Node& node = *instance.node;
    // Without a parent the node stays under the pool's own node, where Return leaves it.
    if (parent && node.Parent() != parent) {
        node.SetParent(*parent, false);
    }
    node.SetPosition(position);
    node.SetRotation(rotation);
    // Activation comes last, so whatever it triggers sees the final parent, position and rotation.
    node.SetActive(true);
    return &node;
}

// Resolves a node to its slot, or logs and gives nullptr: an error for a node of no pool or
// another pool, a warning for one that is already back. Refusing the second return matters,
// because a slot number pushed twice would hand the same node to two callers of Spawn.
SpawnPool::Instance* SpawnPool::Own(const Node& node, const char* action) {
    const auto* link = node.GetComponent<PooledInstance>();
    if (!link || link->pool_ != this) {
        Log::Error("Pool \"" + name_ + "\": cannot " + action + " \"" + node.Path() +
                   "\", not one of its objects");
        return nullptr;
    }
    Instance& instance = templates_[link->template_].instances[link->index_];
    if (!instance.spawned) {
        Log::Warning("Pool \"" + name_ + "\": cannot " + action + " \"" + node.Path() +
                     "\", it is not spawned");
        return nullptr;
    }
    return &instance;
}

bool SpawnPool::Despawn(Node& node) {
    if (!Own(node, "despawn")) {
        return false;
    }
    const auto* link = node.GetComponent<PooledInstance>();
    Return(link->template_, link->index_);
    return true;
}

bool SpawnPool::Despawn(Node& node, float delay) {
    if (delay <= 0) {
        return Despawn(node);
    }
    Instance* instance = Own(node, "despawn");
    if (!instance) {
        return false;
    }
    instance->despawnAt = engine_.GetTime().time + delay;
    // A repeated call only moves despawnAt, and the entry already waiting follows it: at time 10,
    // a delay of 2 and then one of 5 give 15, not 12.
    if (!instance->waitListed) {
        instance->waitListed = true;
        const auto* link = node.GetComponent<PooledInstance>();
        waiting_.push_back({link->template_, link->index_});
    }
    return true;
}

void SpawnPool::Return(uint32_t templateIndex, uint32_t instanceIndex) {
    Instance& instance = templates_[templateIndex].instances[instanceIndex];
    instance.spawned = false;
    // A negative time marks a leftover waiting_ entry as void, so an old timer cannot take back a
    // node that has since been spawned again.
    instance.despawnAt = -1;
    Node& node = *instance.node;
    // OnDisable already sees the object out of play; it becomes available again only once it is back.
    node.SetActive(false);
    if (node.Parent() != &node_) {
        node.SetParent(node_, false);
    }
    templates_[templateIndex].available.push_back(instanceIndex);
}

// Sizes are read on every turn because Return can run callbacks that add instances. Entries in
// waiting_ are left alone; with their times reset, the next DespawnDue drops them.
void SpawnPool::DespawnAll() {
    for (uint32_t t = 0; t < templates_.size(); ++t) {
        for (uint32_t i = 0; i < templates_[t].instances.size(); ++i) {
            if (templates_[t].instances[i].spawned) {
                Return(t, i);
            }
        }
    }
}

void SpawnPool::DespawnDue(double now) {
    // A despawn can make OnDisable ask for more; those are appended and seen in this same pass.
    size_t kept = 0;
    // Compacts the list in place: entries not yet due move down to `kept`, which cannot overtake
    // `i`. Of three entries with only the middle one due, the first and third remain in slots 0
    // and 1. The 1e-9 keeps a rounding error in the clock from delaying a despawn by a frame.
    for (size_t i = 0; i < waiting_.size(); ++i) {
        const Pending entry = waiting_[i];
        Instance& instance = templates_[entry.templateIndex].instances[entry.instanceIndex];
        if (!instance.spawned || instance.despawnAt < 0) {
            // The flag has to go with the entry, or the next delayed despawn of this instance
            // would queue nothing and not happen.
            instance.waitListed = false;
        } else if (now + 1e-9 >= instance.despawnAt) {
            instance.waitListed = false;
            Return(entry.templateIndex, entry.instanceIndex);
        } else {
            waiting_[kept++] = entry;
        }
    }
    waiting_.resize(kept);
}

bool SpawnPool::IsSpawned(const Node& node) const {
    const auto* link = node.GetComponent<PooledInstance>();
    return link && link->pool_ == this && templates_[link->template_].instances[link->index_].spawned;
}

// Tops a template up to `count` slots, those of spawned instances included, and returns how many
// it made: with 3 present, a count of 5 makes 2 and a count of 2 makes none. A factory that fails
// ends the loop early.
int SpawnPool::Stock(std::string_view name, int count) {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        return 0;
    }
    const uint32_t templateIndex = found->second;
    Template& t = templates_[templateIndex];
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    t.instances.reserve(wanted);
    t.available.reserve(wanted);
    int made = 0;
    while (t.instances.size() < wanted && MakeInstance(templateIndex)) {
        ++made;
    }
    size_t total = 0;
    for (const Template& each : templates_) {
        total += each.instances.size();
    }
    waiting_.reserve(total);
    return made;
}

const Node* SpawnPool::FirstInstance(std::string_view name) const {
    const Template* t = FindTemplate(name);
    if (!t) {
        return nullptr;
    }
    for (const Instance& instance : t->instances) {
        // Slots emptied by Forget have no node and are passed over.
        if (instance.node) {
            return instance.node;
        }
    }
    return nullptr;
}

int SpawnPool::InstanceCount(std::string_view name) const {
    const Template* t = FindTemplate(name);
    return t ? static_cast<int>(std::count_if(t->instances.begin(), t->instances.end(),
                                              [](const Instance& i) { return i.node != nullptr; }))
             : 0;
}

int SpawnPool::SpawnedCount(std::string_view name) const {
    const Template* t = FindTemplate(name);
    return t ? static_cast<int>(std::count_if(t->instances.begin(), t->instances.end(),
                                              [](const Instance& i) { return i.spawned; }))
             : 0;
}

void SpawnPool::Forget(const PooledInstance& link) {
    Template& t = templates_[link.template_];
    Instance& instance = t.instances[link.index_];
    Log::Warning("Pool \"" + name_ + "\": an instance of \"" + t.name + "\" was destroyed outside the pool");
    // Emptied in place, since erasing the slot would shift the numbers stored in later instances.
    // An empty slot is not spawned, so DespawnDue discards any entry still waiting for it.
    instance = {};
    // An idle instance's number must leave the free stack, or Spawn would pop a slot without a
    // node. A spawned one has no number there, and nothing is erased.
    std::erase(t.available, link.index_);
}

}  // namespace eng
