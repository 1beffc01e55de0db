#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/behaviour_steps.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class Engine;

// A scene object: name, tag, layer, active flag, a transform relative to its parent, children it owns
// and components it owns.
class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy. A node owns its children; AddChild takes ownership and keeps the child's local transform.
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t index) const { return children_[index].get(); }
    Node& AddChild(std::unique_ptr<Node> child);
    Node& CreateChild(std::string name);
    // Moves this node under `newParent` (nullptr is not allowed: roots belong to the engine).
    void SetParent(Node& newParent, bool keepWorldTransform);
    std::unique_ptr<Node> DetachFromParent();
    // Finds a descendant by a path of names separated by '/', e.g. "Tank/Turret/Muzzle".
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;
    // Path from the root, names joined by '/'.
    std::string Path() const;
    Node& Root();
    Engine* GetEngine() const { return engine_; }

    // Transform, local to the parent.
    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& position) {
        localPosition_ = position;
        TransformChanged();
    }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& rotation) {
        localRotation_ = glm::normalize(rotation);
        TransformChanged();
    }
    Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = QuatFromEuler(degrees);
        TransformChanged();
    }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& scale) {
        localScale_ = scale;
        TransformChanged();
    }
    // A stamp that grows whenever the world transform of this node may have changed: the newest stamp of
    // its own and its ancestors' transform changes and moves. Equal stamps mean an unchanged transform.
    uint64_t TransformStamp() const;

    // World transform.
    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 LossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        return AttachComponent(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // A behaviour is skipped in the frame steps its class T leaves to the defaults; one passed as a base
    // type of its own is called for every step.
    template <typename T>
    T& AttachComponent(std::unique_ptr<T> component) {
        static_assert(std::is_base_of_v<Component, T>);
        T& ref = *component;
        Attach(std::move(component), typeid(ref) == typeid(T) ? StepsLeftToDefault<T>() : 0);
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
        for (const auto& child : children_) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    // Set by the engine when this node is one of its roots.
    bool KeepOnLoad() const { return keepOnLoad_; }
    void SetKeepOnLoad(bool keep) { keepOnLoad_ = keep; }
    bool PendingDestroy() const { return pendingDestroy_; }

  private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, BehaviourSteps skippedSteps);
    // Called on each change of active-in-hierarchy of this subtree.
    void PropagateActivity(bool wasActive);
    void NotifyActivated();
    void NotifyDeactivated();
    void SetEngineRecursive(Engine* engine);
    void TransformChanged();
    // Recomputes the cached active-in-hierarchy flag of this subtree from the active flags.
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    bool pendingDestroy_ = false;
    Node* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t transformStamp_ = 0;
};

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ && node_->GetEngine() && node_->ActiveInHierarchy();
}

}  // namespace eng
