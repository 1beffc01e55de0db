/*
 * Runs the scene: it owns the root nodes and in each Tick drives behaviour steps, timers, routines
 * and hooks in a fixed order, then frees destroyed nodes and switches scenes. Waking registers a
 * behaviour, enabling queues its Start, and ForgetBehaviour takes it out again. Callbacks may
 * change the lists being walked, so removal blanks an entry and a later sweep erases it. While
 * iterating_ is above zero, Destroy only marks nodes for the end of the frame.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"

namespace eng {
namespace {

thread_local Engine* currentEngine = nullptr;

// Makes `engine` the one that awaiting routines read time from, for the scope.
class CurrentEngineScope {
  public:
    // The previous engine is restored rather than cleared, so a scope opened inside another, as
    // when a routine run by Tick starts a second one, leaves the outer one in force.
    explicit CurrentEngineScope(Engine* engine) : previous_(currentEngine) { currentEngine = engine; }
    ~CurrentEngineScope() { currentEngine = previous_; }

  private:
    Engine* previous_;
};

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Routine::WaitKind::Seconds;
    const Engine* engine = Engine::CurrentForAwait();
    // The wait is on game time, so it follows timeScale and stands still on paused frames: 0.5
    // seconds asked for at time 12.0 are over at 12.5.
    promise.resumeAt = (engine ? engine->GetTime().time : 0) + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Routine::WaitKind::NextFrame;
    const Engine* engine = Engine::CurrentForAwait();
    // A wait begun in Update meets RunRoutines later in the same frame. Asked for in frame 10, the
    // test 10 < 10 holds it back, and frame 11 resumes it.
    promise.frameRequested = engine ? static_cast<long>(engine->GetTime().frameCount) : 0;
}

Engine* Engine::CurrentForAwait() {
    return currentEngine;
}

Engine::Engine() : clock_(std::make_unique<SystemClock>()) {}

Engine::~Engine() {
    CurrentEngineScope scope(this);
    // Nodes go before services, so that an OnDestroy can still reach a service. DestroyNow takes
    // the root out of roots_, which is what ends the loop.
    while (!roots_.empty()) {
        DestroyNow(*roots_.back());
    }
    // Stopping a routine only clears its owner, so the suspended coroutines left after the
    // teardown still have to be freed.
    for (auto& routine : routines_) {
        if (routine.handle) {
            routine.handle.destroy();
        }
    }
    routines_.clear();
    while (!services_.empty()) {
        services_.pop_back();
    }
}

Node& Engine::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node& Engine::AddRoot(std::unique_ptr<Node> root) {
    assert(root && !root->Parent());
    Node& ref = *root;
    // The root is listed and knows its engine before anything wakes, so an Awake can already look
    // it up with Find.
    roots_.push_back(std::move(root));
    ref.SetEngineRecursive(this);
    if (ref.ActiveSelf()) {
        CurrentEngineScope scope(this);
        ref.NotifyActivated();
    }
    return ref;
}

Node* Engine::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() == rootName) {
            // "Level/Door" asks the root "Level" for "Door". Only the first root of that name is
            // searched, even when the rest of the path is not found in it.
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Engine::Destroy(Node& node) {
    if (node.pendingDestroy_) {
        return;
    }
    // During a walk the node stays alive and attached until FlushDestroyed; the mark keeps a
    // second call from queueing it again.
    if (iterating_ > 0) {
        node.pendingDestroy_ = true;
        toDestroy_.push_back(&node);
        return;
    }
    DestroyNow(node);
}

void Engine::RequestSceneSwitch(std::function<void(Engine&)> load) {
    pendingSwitch_ = std::move(load);
}

void Engine::DestroyNow(Node& node) {
    // Deactivation has to come first, while the subtree still has its engine; TeardownSubtree
    // clears that pointer.
    if (node.ActiveInHierarchy()) {
        node.NotifyDeactivated();
    }
    TeardownSubtree(node);
    if (node.Parent()) {
        node.DetachFromParent();  // the returned owner frees the subtree here
        return;
    }
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &node; });
    if (it != roots_.end()) {
        // The owner is moved out first, so roots_ no longer lists the node when its destructors
        // run.
        std::unique_ptr<Node> owned = std::move(*it);
        roots_.erase(it);
    }
}

void Engine::TeardownSubtree(Node& node) {
    // Children are torn down before their parent. A component that never woke gets no OnDestroy,
    // and engine_ is cleared last because OnDestroy may still use the engine.
    for (auto& child : node.children_) {
        TeardownSubtree(*child);
    }
    for (auto& component : node.components_) {
        if (component->awoken_) {
            component->OnDestroy();
        }
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            ForgetBehaviour(*behaviour);
        }
    }
    node.engine_ = nullptr;
}

void Engine::OnComponentAwake(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && !behaviour->registered_) {
        behaviour->registered_ = true;
        // The reserved room is given back just as the behaviour takes its real place in the list.
        reserve_.Release(*behaviour);
        behaviours_.push_back(behaviour);
    }
}

void Engine::OnBehaviourEnabled(Behaviour& behaviour) {
    // A behaviour that is disabled and enabled again before its Start is queued only once.
    if (!behaviour.started_ && !behaviour.pendingStart_) {
        behaviour.pendingStart_ = true;
        pendingStarts_.push_back(&behaviour);
    }
}

void Engine::OnNodeDeactivated(Node& node) {
    for (auto& component : node.components_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            // Id 0 stops all routines of the behaviour. Timers are not touched here, so a pending
            // Invoke stays set.
            StopRoutines(*behaviour, 0);
        }
    }
}

void Engine::OnInactiveSubtreeJoined(const Node& subtree) {
    reserve_.MakeRoomFor(subtree, behaviours_, pendingStarts_);
}

void Engine::ForgetBehaviour(Behaviour& behaviour) {
    reserve_.Release(behaviour);
    if (!behaviour.registered_) {
        return;
    }
    behaviour.registered_ = false;
    // Blanking keeps the positions of the other entries, which loops that count by index rely on;
    // CompactBehaviours closes the gaps later.
    std::replace(behaviours_.begin(), behaviours_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    behavioursDirty_ = true;
    CancelTimers(behaviour, -1);
    StopRoutines(behaviour, 0);
}

void Engine::AddTimer(Behaviour& owner, int method, double delay, double period) {
    // A negative delay counts as none. Within a fixed step the delay is counted from the step's
    // time, because RunFixedStep swaps time_.time. The order number settles ties between equal due
    // times.
    timers_.push_back({&owner, method, time_.time + std::max(0.0, delay), period, timerOrder_++});
}

void Engine::CancelTimers(const Behaviour& owner, int method) {
    for (auto& timer : timers_) {
        if (timer.owner == &owner && (method < 0 || timer.method == method)) {
            // RunTimers may be working through stored indexes, so the entry is only blanked and is
            // erased at the end of that pass.
            timer.owner = nullptr;
        }
    }
}

bool Engine::HasTimer(const Behaviour& owner, int method) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.owner == &owner && (method < 0 || t.method == method);
    });
}

uint64_t Engine::AddRoutine(Behaviour& owner, Routine routine) {
    // From here on the engine owns the coroutine and has to destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    const uint64_t id = ++routineIds_;
    // Listed before the first resume, so that a stop called from inside the routine finds it. The
    // id is returned even if the routine has already run to its end.
    routines_.push_back({&owner, handle, id});
    CurrentEngineScope scope(this);
    ResumeRoutine(routines_.size() - 1);
    return id;
}

void Engine::StopRoutines(const Behaviour& owner, uint64_t id) {
    for (auto& routine : routines_) {
        if (routine.owner == &owner && routine.handle && (id == 0 || routine.id == id)) {
            // A routine cannot be destroyed while it runs; it is dropped when it next suspends.
            routine.owner = nullptr;
        }
    }
}

void Engine::ResumeRoutine(size_t index) {
    Routine::Handle handle = routines_[index].handle;
    // The old wait is cleared so that it cannot make the routine due again; the next wait sets its
    // own.
    handle.promise().wait = Routine::WaitKind::None;
    handle.resume();
    // The vector may have grown while the routine ran.
    RunningRoutine& entry = routines_[index];
    // A routine that finished, or was stopped while it ran, is freed now that it is suspended.
    if (handle.done() || entry.owner == nullptr) {
        handle.destroy();
        entry.handle = {};
        entry.owner = nullptr;
    }
}

void Engine::RunRoutines(Routine::WaitKind kind) {
    // Routines added during the pass lie beyond this count; they have already run to their first
    // wait and are looked at in the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RunningRoutine& entry = routines_[i];
        if (!entry.handle) {
            continue;
        }
        if (!entry.owner) {
            entry.handle.destroy();
            entry.handle = {};
            continue;
        }
        const auto& promise = entry.handle.promise();
        bool due = false;
        switch (promise.wait) {
            case Routine::WaitKind::Seconds:
                due = kind == Routine::WaitKind::Seconds && time_.time >= promise.resumeAt;
                break;
            case Routine::WaitKind::NextFrame:
                // Next-frame waits share the pass for timed waits, which comes after Update and
                // the timers.
                due = kind == Routine::WaitKind::Seconds && promise.frameRequested < time_.frameCount;
                break;
            case Routine::WaitKind::EndOfFrame:
                due = kind == Routine::WaitKind::EndOfFrame;
                break;
            case Routine::WaitKind::None:
                break;
        }
        if (due) {
            ResumeRoutine(i);
        }
    }
    // Entries are erased only after the loop, since ResumeRoutine finds its routine by index.
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Engine::RunTimers() {
    // Each timer fires at most once a frame, earliest first, then in the order they were set.
    const double now = time_.time;
    const size_t count = timers_.size();
    std::vector<size_t>& due = dueTimers_;
    due.clear();
    // The due timers are gathered before any callback runs, so a timer set by a callback waits for
    // the next frame, even with no delay.
    for (size_t i = 0; i < count; ++i) {
        if (timers_[i].owner && timers_[i].due <= now) {
            due.push_back(i);
        }
    }
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        return timers_[a].due != timers_[b].due ? timers_[a].due < timers_[b].due
                                                : timers_[a].order < timers_[b].order;
    });
    for (size_t index : due) {
        Timer& timer = timers_[index];
        Behaviour* owner = timer.owner;
        if (!owner) {
            continue;  // cancelled by an earlier callback this frame
        }
        // Whatever is needed from the timer is read and updated before the call: the callback may
        // add timers, and the reference would not survive a reallocation.
        const int method = timer.method;
        if (timer.period < 0) {
            timer.owner = nullptr;
        } else {
            // The next time counts from the last due time, not from now, so late frames cause no
            // drift: due at 1.0 and fired at 1.02 with period 0.5, it is next due at 1.5. A period
            // of 0 still moves on a little and fires once a frame.
            timer.due += std::max(timer.period, 1e-6);
        }
        owner->methods_[method].call();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.owner == nullptr; });
}

int Engine::AddHook(FramePhase phase, Hook hook, HookRuns runs) {
    hooks_.push_back({++hookIds_, phase, runs, std::move(hook)});
    return hookIds_;
}

void Engine::RemoveHook(int id) {
    for (auto& entry : hooks_) {
        if (entry.id == id) {
            // The entry keeps its place until CompactBehaviours, so the indexes RunHooks counts
            // over do not shift.
            entry.hook = nullptr;
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i) {
        // PauseChanged reaches hooks that otherwise run only during play, since they would miss
        // the change to paused.
        if (hooks_[i].phase == phase && hooks_[i].hook &&
            (hooks_[i].runs == HookRuns::Always || phase == FramePhase::PauseChanged || FramePlaying())) {
            hooks_[i].hook();
        }
    }
}

void Engine::ForEachBehaviour(const std::function<void(Behaviour&)>& fn, bool startedOnly) {
    EachBehaviour(fn, startedOnly);
}

void Engine::RunPendingStarts() {
    ++iterating_;
    // The size is read anew each time, so behaviours enabled by a Start are started in this same
    // pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* behaviour = pendingStarts_[i];
        if (!behaviour) {
            continue;
        }
        // Cleared even when the behaviour is inactive and gets no Start now, so that enabling it
        // later queues it again.
        behaviour->pendingStart_ = false;
        if (!behaviour->started_ && behaviour->IsActiveAndEnabled()) {
            behaviour->started_ = true;
            behaviour->Start();
        }
    }
    pendingStarts_.clear();
    --iterating_;
}

void Engine::RunFixedStep() {
    const double frameTime = time_.time;
    const float frameDelta = time_.deltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    // During the step, time and deltaTime show the fixed clock, so game code reads the same fields
    // in FixedUpdate and Update; the frame's values are put back at the end.
    time_.time = time_.fixedTime;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunHooks(FramePhase::BeforeFixedStep);
    RunPendingStarts();
    EachBehaviour([](Behaviour& b) { b.FixedUpdate(); }, true, kFixedUpdateStep);
    ++iterating_;
    RunHooks(FramePhase::FixedStep);
    --iterating_;
    ++time_.fixedStepCount;
    time_.inFixedStep = false;
    time_.time = frameTime;
    time_.deltaTime = frameDelta;
}

void Engine::CompactBehaviours() {
    // Erasing shifts indexes, so it waits until no loop is running.
    if (behavioursDirty_ && iterating_ == 0) {
        std::erase(behaviours_, nullptr);
        behavioursDirty_ = false;
    }
    std::erase_if(hooks_, [](const HookEntry& h) { return !h.hook; });
}

void Engine::FlushDestroyed() {
    if (toDestroy_.empty()) {
        return;
    }
    // A node under another node marked for destruction goes with that ancestor.
    std::vector<Node*> tops;
    // The top nodes are picked before anything is freed, because the search reads parents that the
    // second loop may delete.
    for (Node* node : toDestroy_) {
        bool underMarked = false;
        for (const Node* n = node->Parent(); n && !underMarked; n = n->Parent()) {
            underMarked = n->pendingDestroy_;
        }
        if (!underMarked) {
            tops.push_back(node);
        }
    }
    toDestroy_.clear();
    for (Node* node : tops) {
        DestroyNow(*node);
    }
}

void Engine::Tick(double frameSeconds) {
    CurrentEngineScope scope(this);
    // A clock that runs backwards counts as an empty frame, so time never decreases here.
    frameSeconds = std::max(0.0, frameSeconds);
    time_.unscaledDeltaTime = static_cast<float>(frameSeconds);
    time_.unscaledTime += frameSeconds;
    framePlaying_ = !Paused();
    if (framePlaying_) {
        ++time_.frameCount;
        time_.deltaTime = static_cast<float>(frameSeconds * time_.timeScale);
        time_.time += time_.deltaTime;
        RunPendingStarts();
        accumulator_ += time_.deltaTime;
        const double step = time_.fixedDeltaTime;
        int steps = 0;
        // A small tolerance keeps steps from slipping a frame on rounding.
        while (accumulator_ + 1e-9 >= step && steps < time_.maxStepsPerFrame && FramePlaying()) {
            RunFixedStep();
            accumulator_ -= step;
            ++steps;
        }
        // With a step of 0.02 and 0.05 collected, two steps run, 0.01 is left and interpolation
        // becomes 0.5. When the step limit ends the loop, whole steps still owed are dropped, so a
        // slow frame does not burden the next ones.
        if (accumulator_ >= step) {
            accumulator_ = std::fmod(accumulator_, step);
        }
        // The tolerance can start a step a hair early, which leaves a tiny negative rest.
        accumulator_ = std::max(0.0, accumulator_);
        time_.interpolation = static_cast<float>(accumulator_ / step);
    } else {
        time_.deltaTime = 0;
    }

    if (FramePlaying()) {
        // Starts are run again after each stage that may enable behaviours, so that none reaches
        // Update before its Start.
        RunPendingStarts();
    }
    ++iterating_;
    RunHooks(FramePhase::BeforeUpdate);
    --iterating_;
    if (FramePlaying()) {
        RunPendingStarts();
        EachBehaviour([](Behaviour& b) { b.Update(); }, true, kUpdateStep);
    }
    ++iterating_;
    if (FramePlaying()) {
        RunTimers();
    }
    if (FramePlaying()) {
        RunRoutines(Routine::WaitKind::Seconds);
    }
    RunHooks(FramePhase::AfterUpdate);
    --iterating_;
    if (FramePlaying()) {
        EachBehaviour([](Behaviour& b) { b.LateUpdate(); }, true, kLateUpdateStep);
    }
    ++iterating_;
    RunHooks(FramePhase::AfterLateUpdate);
    if (FramePlaying()) {
        RunRoutines(Routine::WaitKind::EndOfFrame);
    }
    RunHooks(FramePhase::EndOfFrame);
    --iterating_;

    input_.EndFrame();
    // Freed only here, after the last hooks, when Tick no longer walks any list; the blanks this
    // leaves are then swept out.
    FlushDestroyed();
    CompactBehaviours();
    if (pendingSwitch_ && FramePlaying()) {
        // The request is taken out before it runs, so a switch asked for by `load` itself is kept
        // for a later frame.
        auto load = std::move(pendingSwitch_);
        pendingSwitch_ = nullptr;
        // Counting down keeps the remaining indexes right while DestroyNow erases roots.
        for (size_t i = roots_.size(); i-- > 0;) {
            if (!roots_[i]->KeepOnLoad()) {
                DestroyNow(*roots_[i]);
            }
        }
        load(*this);
    }
}

void Engine::Quit() {
    if (quitRequested_) {
        return;
    }
    // Set before the callbacks, so that a Quit from within OnApplicationQuit returns at once.
    quitRequested_ = true;
    CurrentEngineScope scope(this);
    ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); }, false);
}

void Engine::SetPaused(PauseReason reason, bool paused) {
    const bool was = Paused();
    const auto bit = static_cast<uint8_t>(reason);
    // Each reason holds its own bit, and the game is paused while one is set: with bits 1 and 2
    // set, clearing 1 leaves 2, so nothing changes and no one is told.
    pauseReasons_ = paused ? (pauseReasons_ | bit) : (pauseReasons_ & ~bit);
    if (Paused() == was) {
        return;
    }
    CurrentEngineScope scope(this);
    ForEachBehaviour([now = Paused()](Behaviour& b) { b.OnApplicationPause(now); }, false);
    ++iterating_;
    RunHooks(FramePhase::PauseChanged);
    --iterating_;
}

}  // namespace eng
