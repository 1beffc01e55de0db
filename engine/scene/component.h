#pragma once

#include <string>

#include "engine/scene/math.h"

namespace eng {

class Engine;
class Node;

// Anything attached to a node: behaviours, bodies, colliders, renderers, audio sources, UI controls.
// The engine calls the hooks below; a component overrides what it needs.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    // The engine the node lives in, or nullptr while the node is not in one.
    Engine* GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy of a running engine.
    bool IsActiveAndEnabled() const;

    // Called once, the first time the component's node is active inside an engine; every component of
    // a subtree added at once is woken before any of them is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called by an object pool on each instance it makes, while the instance is still inactive, so that a
    // component can make ahead what its first enable would otherwise make during play (physics bodies and
    // shapes).
    virtual void Prewarm() {}
    // The world's origin moved by `by` (ShiftOrigin, engine/physics/origin_shift.h): a component that
    // keeps world positions of its own (not its node's transform, which the shift moves) moves them by
    // -by.
    virtual void OnOriginShift(const Vec3& by) { (void)by; }

  private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
};

}  // namespace eng
