/*
 * Keeps a tree of nodes that own their children and components, derives world transforms from the
 * parent chain on demand, and turns changes of the tree or of active flags into Awake, OnEnable
 * and OnDisable calls. Changes first update the links, the cached active flags and the engine
 * pointer and only then notify, because the callbacks can read that state. A subtree without an
 * engine stays silent until it joins one. Transform changes take a stamp from one shared counter,
 * so a caller can compare stamps to see whether a world transform may have changed.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/engine.h"

namespace eng {

namespace {

// Stamps of transform changes, shared by every node so that a newer change always has a larger stamp.
std::atomic<uint64_t> lastTransformStamp{0};

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {
    TransformChanged();
}

// fetch_add returns the old value, so the first stamp is 1 and 0 is not handed out.
void Node::TransformChanged() {
    transformStamp_ = lastTransformStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Takes the largest stamp on the way up, so moving an ancestor shows in its descendants without
// visiting them: own stamp 5 under a parent stamped 9 gives 9.
uint64_t Node::TransformStamp() const {
    uint64_t stamp = transformStamp_;
    for (const Node* n = parent_; n; n = n->parent_) {
        stamp = std::max(stamp, n->transformStamp_);
    }
    return stamp;
}

// Nodes inside an engine are torn down by it (OnDisable, OnDestroy) before they are freed; a node that
// never joined an engine just frees its parts.
Node::~Node() = default;

void Node::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) {
        child->SetLayerRecursively(layer);
    }
}

// Reads the parent's cached flag instead of walking up, so the parent must be refreshed first; the
// recursion keeps that order.
void Node::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    activeInHierarchy_ = active;
    for (auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive) {
        RefreshActiveInHierarchy();
    }
    if (!engine_ || !parentActive) {
        return;
    }
    if (active) {
        NotifyActivated();
    } else {
        NotifyDeactivated();
    }
}

namespace {

// Lists components parent before child and skips subtrees that are switched off themselves. The
// list is complete before any callback runs, so callbacks that add nodes or components do not
// disturb the loops over it.
void AwakeSubtree(Node& node, std::vector<Component*>& toEnable) {
    if (!node.ActiveSelf()) {
        return;
    }
    for (const auto& component : node.Components()) {
        toEnable.push_back(component.get());
    }
    for (const auto& child : node.Children()) {
        AwakeSubtree(*child, toEnable);
    }
}

}  // namespace

void Node::NotifyActivated() {
    // Two passes: every newly active component is woken before any is enabled.
    ActivationReserve::List scratch(engine_->reserve_);
    std::vector<Component*>& components = scratch.Components();
    AwakeSubtree(*this, components);
    for (Component* component : components) {
        // awoken_ stays set across deactivation, so a later activation repeats OnEnable but not
        // Awake.
        if (!component->awoken_) {
            component->awoken_ = true;
            engine_->OnComponentAwake(*component);
            component->Awake();
        }
    }
    for (Component* component : components) {
        // Awake of an earlier component may have switched this one's node off again.
        if (component->enabled_ && !component->enabledCalled_ && component->node_->ActiveInHierarchy()) {
            // Set before the call, so that an OnEnable which deactivates the node still gets its
            // matching OnDisable.
            component->enabledCalled_ = true;
            component->OnEnable();
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                engine_->OnBehaviourEnabled(*behaviour);
            }
        }
    }
}

void Node::NotifyDeactivated() {
    for (auto& component : components_) {
        if (component->enabledCalled_) {
            component->enabledCalled_ = false;
            component->OnDisable();
        }
    }
    engine_->OnNodeDeactivated(*this);
    for (auto& child : children_) {
        // A child with its own flag off was not active before this change, so its subtree is
        // passed over.
        if (child->activeSelf_) {
            child->NotifyDeactivated();
        }
    }
}

void Node::SetEngineRecursive(Engine* engine) {
    engine_ = engine;
    for (auto& child : children_) {
        child->SetEngineRecursive(engine);
    }
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    assert(child && !child->parent_);
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.RefreshActiveInHierarchy();
    ref.TransformChanged();
    if (engine_) {
        ref.SetEngineRecursive(engine_);
        if (ref.ActiveInHierarchy()) {
            ref.NotifyActivated();
        } else {
            engine_->OnInactiveSubtreeJoined(ref);
        }
    }
    return ref;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

// Hands ownership to the caller, or returns null for a node without a parent. engine_ stays as it
// was and no component is notified; SetParent settles both after the move.
std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) {
        return nullptr;
    }
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    RefreshActiveInHierarchy();
    // Leaving a parent with a larger stamp would otherwise make TransformStamp go backwards.
    TransformChanged();
    return self;
}

void Node::SetParent(Node& newParent, bool keepWorldTransform) {
    if (&newParent == parent_) {
        return;
    }
    // The world matrix and the active state must be read before the links change, since both
    // depend on the old parent chain.
    const Mat4 world = WorldMatrix();
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Node> self;
    if (parent_) {
        self = DetachFromParent();
    } else if (engine_) {
        auto& roots = engine_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& p) { return p.get() == this; });
        assert(it != roots.end());
        self = std::move(*it);
        roots.erase(it);
    }
    assert(self && "a node without parent or engine is owned by its creator");
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    RefreshActiveInHierarchy();
    TransformChanged();
    if (keepWorldTransform) {
        // Solves parent * local = world: a node at x = 5 moved under an unrotated, unscaled parent
        // at x = 3 gets local x = 2. Skew and perspective are dropped below, as a node stores only
        // position, rotation and scale.
        const Mat4 local = glm::inverse(newParent.WorldMatrix()) * world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        glm::decompose(local, scale, rotation, translation, skew, perspective);
        localPosition_ = translation;
        localRotation_ = glm::normalize(rotation);
        localScale_ = scale;
        TransformChanged();
    }
    if (newParent.engine_ != engine_) {
        SetEngineRecursive(newParent.engine_);
    }
    const bool nowActive = ActiveInHierarchy();
    // A move from one active parent to another leaves the state equal, so the components hear
    // neither OnDisable nor OnEnable.
    if (engine_ && wasActive != nowActive) {
        nowActive ? NotifyActivated() : NotifyDeactivated();
    }
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "Arm//Hand/" finds the same node as "Arm/Hand", and an empty
        // path gives this node.
        if (!part.empty()) {
            current = current->FindChild(part);
            if (!current) {
                return nullptr;
            }
        }
        // Without this exit, npos + 1 would wrap to 0 and the path would never shrink.
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Node& Node::Root() {
    Node* n = this;
    while (n->parent_) {
        n = n->parent_;
    }
    return *n;
}

Mat4 Node::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Node::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    TransformChanged();
}

Quat Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// Takes the parent's rotation off the world one: under a parent turned 90 degrees about y, a world
// turn of 120 about y is stored as 30.
void Node::SetRotation(const Quat& world) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
    TransformChanged();
}

// Multiplies per axis and ignores rotations between the levels: (2, 1, 1) over (3, 1, 1) gives (6,
// 1, 1).
Vec3 Node::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Node::TransformPoint(const Vec3& local) const {
    return Vec3(WorldMatrix() * Vec4(local, 1));
}

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1));
}

void Node::LookAt(const Vec3& worldTarget, const Vec3& up) {
    SetRotation(LookRotation(worldTarget - Position(), up));
}

// On an active node inside an engine the component wakes at once; otherwise Awake and OnEnable
// wait for NotifyActivated, which finds awoken_ still false.
void Node::Attach(std::unique_ptr<Component> component, BehaviourSteps skippedSteps) {
    assert(component && !component->node_);
    Component& ref = *component;
    component->node_ = this;
    auto* behaviour = dynamic_cast<Behaviour*>(&ref);
    if (behaviour) {
        // Stored before any callback, since EachBehaviour tests this mask to decide which steps
        // reach the behaviour.
        behaviour->skippedSteps_ = skippedSteps;
    }
    components_.push_back(std::move(component));
    if (engine_ && ActiveInHierarchy()) {
        ref.awoken_ = true;
        engine_->OnComponentAwake(ref);
        ref.Awake();
        // Awake may have switched the node off, so the state is read again.
        if (ref.enabled_ && ActiveInHierarchy()) {
            ref.enabledCalled_ = true;
            ref.OnEnable();
            if (behaviour) {
                engine_->OnBehaviourEnabled(*behaviour);
            }
        }
    }
}

}  // namespace eng
