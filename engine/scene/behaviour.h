#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour_steps.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace eng {

class Collider2D;

// A component with game logic. The engine calls, on the main thread and in creation order:
// Awake (all behaviours of an added subtree before any is enabled), OnEnable, Start (once, before the
// first FixedUpdate or Update), FixedUpdate (each physics step), Update (each frame), LateUpdate (after
// every Update of the frame), trigger contacts (after the physics step), OnDisable, OnDestroy.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    virtual void Start() {}
    // A behaviour is not called for a step its class does not override (see behaviour_steps.h).
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Timers that call a bound method by name, on game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Step sequences. The routine runs at once up to its first wait. Stopped when the node goes inactive
    // or the behaviour is destroyed.
    uint64_t StartRoutine(Routine routine);
    void StopRoutine(uint64_t id);
    void StopAllRoutines();

    bool Started() const { return started_; }

    // Calls a bound method now; false (and one log line) when no method has that name.
    bool CallMethod(std::string_view method);

  protected:
    // Makes a method reachable by name for Invoke and CallMethod.
    void BindMethod(std::string name, std::function<void()> method);

  private:
    friend class Engine;
    friend class Node;
    friend class ActivationReserve;
    int MethodIndex(std::string_view name) const;

    struct BoundMethod {
        std::string name;
        std::function<void()> call;
    };
    std::vector<BoundMethod> methods_;
    bool started_ = false;
    BehaviourSteps skippedSteps_ = 0;  // set when added to a node
    bool registered_ = false;
    bool roomCounted_ = false;  // counted in the engine's ActivationReserve
    bool pendingStart_ = false;
};

}  // namespace eng
