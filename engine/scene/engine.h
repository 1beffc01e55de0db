#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/activation_reserve.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace eng {

// Points in a frame where subsystems (physics, tweens, rendering, pools) hook their work in.
enum class FramePhase {
    BeforeFixedStep,  // before each fixed step's FixedUpdate calls
    FixedStep,        // after FixedUpdate: the physics step and its trigger callbacks
    BeforeUpdate,     // after the fixed steps, before Update: input dispatch (UI clicks)
    AfterUpdate,      // after Update, timers and routines: tweens
    AfterLateUpdate,  // after LateUpdate: drawing
    EndOfFrame,       // after end-of-frame routines, before deferred destruction
    PauseChanged,     // not a step of the frame: when the engine pauses or resumes (Paused() tells which)
};

// Which frames a hook runs in.
enum class HookRuns {
    WhilePlaying,  // only while the engine is not paused
    Always,        // paused frames too (drawing, input layers and services with clocks of their own)
};

// Why the engine is paused; each reason is set and cleared on its own.
enum class PauseReason : uint8_t {
    Focus = 1,    // the window is in the background
    Covered = 2,  // a full-screen view of another party (an advert) covers the game
};

// The runtime: roots of the live scene, behaviours, the frame loop, timers, step sequences, time, input,
// clock and random generator, and the subsystems that register as services.
//
// One frame (Tick):
//   starts -> fixed steps (BeforeFixedStep, FixedUpdate, FixedStep) -> BeforeUpdate -> Update -> timers
//   -> routines -> AfterUpdate -> LateUpdate -> AfterLateUpdate -> end-of-frame routines -> EndOfFrame
//   -> deferred destruction and scene switch.
//
// Paused: game time, fixed steps, behaviours, timers, routines and every WhilePlaying hook stand still;
// only the unscaled time moves and the Always hooks run, in their phases' order. A pause that begins
// during a frame (an advert opened by a click) stops the rest of that frame's game work at once; a frame
// that began paused stays so to its end. Resuming continues from where the game stood, with no jump.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    Clock& GetClock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    // Makes the subsystem T(Engine&) of this engine. Each type is provided once: a second Provide stops
    // the program naming T. The order of providing is the order services' hooks run within a frame phase;
    // services are destroyed after every node, newest first.
    template <typename T>
    T& Provide() {
        if (FindService<T>()) {
            ServiceFault(typeid(T), "is provided twice");
        }
        return AddService<T>();
    }
    // The subsystem T, made on first use as T(Engine&) when it was not provided.
    template <typename T>
    T& Service() {
        if (T* existing = FindService<T>()) {
            return *existing;
        }
        return AddService<T>();
    }
    // The subsystem T, or nullptr when this engine has none.
    template <typename T>
    T* FindService() const {
        for (const auto& entry : services_) {
            if (entry.type == std::type_index(typeid(T))) {
                return &static_cast<ServiceHolder<T>*>(entry.holder.get())->value;
            }
        }
        return nullptr;
    }

    // Roots. Adding a subtree wakes and enables its active components.
    Node& CreateRoot(std::string name);
    Node& AddRoot(std::unique_ptr<Node> root);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    // "Root/Child/Grandchild"; inactive nodes are found too.
    Node* Find(std::string_view path) const;
    // Destroys the node and its subtree at the end of the frame (at once when not ticking).
    void Destroy(Node& node);
    // Removes every root not marked keep-on-load, then runs `load` (at the end of the frame).
    void RequestSceneSwitch(std::function<void(Engine&)> load);

    void Tick(double frameSeconds);
    // Game time accumulated towards the next fixed step; a replay restores it with the clock.
    double FixedStepBacklog() const { return accumulator_; }
    void SetFixedStepBacklog(double seconds) { accumulator_ = seconds; }
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // Focus loss (the window's events) and covering (a full-screen advert) pause alike; the game resumes
    // when no reason is left. Behaviours hear OnApplicationPause when the paused state changes.
    void SetPaused(bool paused) { SetPaused(PauseReason::Focus, paused); }
    void SetPaused(PauseReason reason, bool paused);
    bool Paused() const { return pauseReasons_ != 0; }
    bool PausedFor(PauseReason reason) const { return (pauseReasons_ & static_cast<uint8_t>(reason)) != 0; }

    using Hook = std::function<void()>;
    int AddHook(FramePhase phase, Hook hook, HookRuns runs = HookRuns::WhilePlaying);
    void RemoveHook(int id);

    // Calls `fn` on every registered behaviour that is active and enabled (and started, unless
    // `startedOnly` is false), in creation order.
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn, bool startedOnly = true);

  private:
    friend class Behaviour;
    friend class Node;
    friend class Component;
    friend struct WaitSeconds;
    friend struct WaitNextFrame;

    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <typename T>
    struct ServiceHolder : ServiceBase {
        explicit ServiceHolder(Engine& engine) : value(engine) {}
        T value;
    };
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<ServiceBase> holder;
    };
    template <typename T>
    T& AddService() {
        auto holder = std::make_unique<ServiceHolder<T>>(*this);
        T& ref = holder->value;
        services_.push_back({std::type_index(typeid(T)), std::move(holder)});
        return ref;
    }
    // Stops the program with one line naming the service type and what is wrong with it.
    [[noreturn]] static void ServiceFault(const std::type_info& type, std::string_view problem);
    struct Timer {
        Behaviour* owner;
        int method;
        double due;
        double period;  // < 0: once
        uint64_t order;
    };
    struct RunningRoutine {
        Behaviour* owner;
        Routine::Handle handle;
        uint64_t id;
    };
    struct HookEntry {
        int id;
        FramePhase phase;
        HookRuns runs;
        Hook hook;
    };

    // Node and component notifications.
    void OnComponentAwake(Component& component);
    void OnBehaviourEnabled(Behaviour& behaviour);
    void OnNodeDeactivated(Node& node);
    void OnInactiveSubtreeJoined(const Node& subtree);
    // The behaviour is being destroyed: it leaves the behaviour lists, its timers and routines end.
    void ForgetBehaviour(Behaviour& behaviour);
    void DestroyNow(Node& node);
    void TeardownSubtree(Node& node);

    // Timers and routines (called by Behaviour).
    void AddTimer(Behaviour& owner, int method, double delay, double period);
    void CancelTimers(const Behaviour& owner, int method);  // method < 0: all of the owner's
    bool HasTimer(const Behaviour& owner, int method) const;
    uint64_t AddRoutine(Behaviour& owner, Routine routine);
    void StopRoutines(const Behaviour& owner, uint64_t id);  // id 0: all of the owner's
    // Resumes a routine and drops it when finished.
    void ResumeRoutine(size_t index);
    static Engine* CurrentForAwait();

    // The loop over behaviours, inlined for the per-frame calls.
    template <typename Fn>
    void EachBehaviour(Fn&& fn, bool startedOnly = true, uint8_t step = 0) {
        ++iterating_;
        const size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* behaviour = behaviours_[i];
            if (behaviour && (behaviour->skippedSteps_ & step) == 0 &&
                (behaviour->started_ || !startedOnly) && behaviour->IsActiveAndEnabled()) {
                fn(*behaviour);
            }
        }
        --iterating_;
    }
    void RunPendingStarts();
    void RunFixedStep();
    void RunTimers();
    void RunRoutines(Routine::WaitKind kind);
    // Runs the phase's hooks; while paused only the Always ones.
    void RunHooks(FramePhase phase);
    // Whether the frame being ticked still does game work (it began unpaused and no pause came since).
    bool FramePlaying() {
        framePlaying_ = framePlaying_ && !Paused();
        return framePlaying_;
    }
    void CompactBehaviours();
    void FlushDestroyed();

    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    std::vector<ServiceEntry> services_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStarts_;
    ActivationReserve reserve_;
    std::vector<Timer> timers_;
    std::vector<size_t> dueTimers_;
    uint64_t timerOrder_ = 0;
    std::vector<RunningRoutine> routines_;
    uint64_t routineIds_ = 0;
    std::vector<HookEntry> hooks_;
    int hookIds_ = 0;
    std::vector<Node*> toDestroy_;
    std::function<void(Engine&)> pendingSwitch_;
    double accumulator_ = 0;
    int iterating_ = 0;
    bool behavioursDirty_ = false;
    bool quitRequested_ = false;
    uint8_t pauseReasons_ = 0;
    bool framePlaying_ = true;
};

}  // namespace eng
