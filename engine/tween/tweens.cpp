/*
 * Runs value animations out of a pool of reusable slots. The shortcuts wrap an object in a getter
 * and a setter and go through Add and Acquire, which takes a free slot and lists its handle in
 * active_. Update then walks that list, and Advance carries each live tween through delay, loops
 * and completion. Finishing and killing both end in Release, which raises the slot's generation.
 * The stale handle stays in active_ until a later sweep, so every walk of the list resolves its
 * entries through Live or Find.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <functional>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {
namespace {

// A colour change fades every road piece at once; the game keeps under a hundred tweens alive.
constexpr size_t kInitialSlots = 128;
// Room for a shake's path in every slot, so a camera shake during a run does not allocate; the game's
// shakes have a few slices each.
constexpr size_t kShakePathSlices = 16;

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    Reserve(kInitialSlots);
    hook_ = engine_.AddHook(FramePhase::AfterUpdate, [this] { Update(); });
}

void Tweens::MakeSlot() {
    Tween& slot = slots_.emplace_back();
    slot.slot_ = static_cast<uint32_t>(slots_.size() - 1);
    slot.shakePath_.reserve(kShakePathSlices);
    freeSlots_.push_back(slot.slot_);
}

void Tweens::Reserve(size_t slots) {
    freeSlots_.reserve(std::max(slots, slots_.size()));
    active_.reserve(std::max(slots, slots_.size()));
    while (slots_.size() < slots) {
        MakeSlot();
    }
    // The lowest slots are handed out first.
    std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
}

Tweens::~Tweens() {
    // The hook's lambda holds `this`, so it must not outlive the object.
    engine_.RemoveHook(hook_);
}

Tween& Tweens::Acquire(const void* target) {
    if (freeSlots_.empty()) {
        MakeSlot();
    }
    // Update walks active_ by index, so entries must not shift while it runs; during that pass the
    // list grows instead.
    if (active_.size() == active_.capacity() && !updating_) {
        // Tweens killed since the last update still hold their entry; a kill-and-restart pattern (one fade
        // per sprite) would otherwise outgrow the list while the slots stay few.
        std::erase_if(active_, [this](TweenHandle h) { return Live(h) == nullptr; });
    }
    Tween& tween = slots_[freeSlots_.back()];
    freeSlots_.pop_back();
    tween.inUse_ = true;
    tween.target_ = target;
    // Update measures the first step from here, so time before the tween was made does not count.
    tween.clock_ = engine_.GetTime().time;
    active_.push_back(tween.Handle());
    return tween;
}

Tween& Tweens::Add(const void* target, Tween::Getter get, Tween::Setter set, const Vec4& end,
                   float duration) {
    Tween& tween = Acquire(target);
    tween.get_ = std::move(get);
    tween.set_ = std::move(set);
    tween.end_ = end;
    tween.durationOrSpeed_ = std::max(duration, 0.0f);
    return tween;
}

Tween& Tweens::DoLocalRotate(Node& node, const Vec3& endEulerDegrees, float duration, RotateMode mode) {
    Node* n = &node;
    Tween& tween = Add(
        n, [n] { return Vec4(n->LocalEulerAngles(), 0); },
        [n](const Vec4& v) { n->SetLocalEulerAngles(Vec3(v)); }, Vec4(endEulerDegrees, 0), duration);
    tween.shortestAngles_ = mode == RotateMode::Shortest;
    return tween;
}

Tween& Tweens::DoLocalMove(Node& node, const Vec3& end, float duration) {
    Node* n = &node;
    return Add(
        n, [n] { return Vec4(n->LocalPosition(), 0); }, [n](const Vec4& v) { n->SetLocalPosition(Vec3(v)); },
        Vec4(end, 0), duration);
}

Tween& Tweens::DoShakePosition(Node& node, float duration, float strength, int vibrato, float randomness,
                               bool snapping, bool fadeOut) {
    return DoShakePosition(node, duration, Vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween& Tweens::DoShakePosition(Node& node, float duration, const Vec3& strength, int vibrato,
                               float randomness, bool snapping, bool fadeOut) {
    // A shake is a local move to the current position with its kind switched, so it shares the
    // move's getter and setter.
    Tween& tween = DoLocalMove(node, node.LocalPosition(), duration);
    tween.kind_ = Tween::Kind::Shake;
    tween.shake_ = {strength, vibrato, randomness, snapping, fadeOut};
    tween.ease_ = Ease::Linear;
    return tween;
}

Tween& Tweens::DoRotate(Rigidbody2D& body, float endDegrees, float duration) {
    Rigidbody2D* b = &body;
    return Add(
        b, [b] { return Vec4(b->Rotation(), 0, 0, 0); }, [b](const Vec4& v) { b->MoveRotation(v.x); },
        Vec4(endDegrees, 0, 0, 0), duration);
}

// A handle resolves only while its slot is in use under the same generation. Once slot 3 is
// released at generation 5, the old handle finds nothing, even when the slot already runs a new
// tween at generation 6.
const Tween* Tweens::Live(TweenHandle handle) const {
    if (handle.slot >= slots_.size()) {
        return nullptr;
    }
    const Tween& tween = slots_[handle.slot];
    return tween.inUse_ && tween.generation_ == handle.generation ? &tween : nullptr;
}

Tween* Tweens::Find(TweenHandle handle) {
    return const_cast<Tween*>(Live(handle));
}

bool Tweens::IsTweening(const void* target) const {
    return std::any_of(active_.begin(), active_.end(), [&](TweenHandle h) {
        const Tween* tween = Live(h);
        return tween && tween->target_ == target;
    });
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [&](TweenHandle h) { return Live(h) != nullptr; }));
}

int Tweens::Kill(const void* target, bool complete) {
    int stopped = 0;
    // Completion callbacks may start new tweens on the same target; those are left running.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Tween* tween = Find(active_[i]); tween && tween->target_ == target) {
            Stop(*tween, complete);
            ++stopped;
        }
    }
    return stopped;
}

bool Tweens::Kill(TweenHandle handle, bool complete) {
    Tween* tween = Find(handle);
    if (!tween) {
        return false;
    }
    Stop(*tween, complete);
    return true;
}

void Tweens::KillAll(bool complete) {
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Tween* tween = Find(active_[i])) {
            Stop(*tween, complete);
        }
    }
}

void Tweens::Stop(Tween& tween, bool complete) {
    if (!complete) {
        Release(tween);
        return;
    }
    // A tween still waiting out its delay has not begun, so it has to begin here before its final
    // value is applied.
    if (!tween.started_) {
        tween.Begin(engine_.GetRandom());
    }
    tween.ApplyFinal();
    Complete(tween);
}

void Tweens::Update() {
    const double now = engine_.GetTime().time;
    // Tweens created by callbacks during this pass wait for the next frame.
    updating_ = true;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Tween* tween = Find(active_[i])) {
            const float dt = static_cast<float>(now - tween->clock_);
            tween->clock_ = now;
            Advance(*tween, dt);
        }
    }
    updating_ = false;
    std::erase_if(active_, [this](TweenHandle h) { return Live(h) == nullptr; });
}

void Tweens::Advance(Tween& tween, float dt) {
    if (!tween.started_) {
        // A delay longer than the step is only shortened. Otherwise what is left of the step goes
        // to the tween: with 0.01 of delay left and a step of 0.03, it begins and runs 0.02 at
        // once.
        if (tween.delay_ > dt) {
            tween.delay_ -= dt;
            return;
        }
        dt -= tween.delay_;
        tween.delay_ = 0;
        tween.Begin(engine_.GetRandom());
    }
    const TweenHandle handle = tween.Handle();
    tween.loopTime_ += dt;
    // One long step can finish several loops; the step callback runs for each of them, ahead of
    // the completion check.
    while (tween.loopTime_ >= tween.duration_) {
        tween.FinishLoop();
        if (tween.onStepComplete_) {
            RunStepCallback(tween);
            if (!Live(handle)) {
                return;
            }
        }
        if (tween.LastLoopDone()) {
            Complete(tween);
            return;
        }
        if (tween.duration_ <= 0) {
            return;  // a zero-length loop runs once per frame
        }
    }
    tween.ApplyAt(tween.loopTime_);
}

void Tweens::RunStepCallback(Tween& tween) {
    // The callback runs from the stack: it may kill this tween and its slot may be reused meanwhile.
    const TweenHandle handle = tween.Handle();
    TweenCallback callback = std::move(tween.onStepComplete_);
    callback();
    // The callback goes back only if this same tween is still live and no other callback was set
    // during the call.
    if (Live(handle) && !tween.onStepComplete_) {
        tween.onStepComplete_ = std::move(callback);
    }
}

void Tweens::Complete(Tween& tween) {
    // Moved out first because Release clears the tween. Releasing before the call means the
    // callback no longer finds this tween live and can start another one in the same slot.
    TweenCallback callback = std::move(tween.onComplete_);
    Release(tween);
    if (callback) {
        callback();
    }
}

void Tweens::Release(Tween& tween) {
    tween.Clear();
    tween.inUse_ = false;
    // The new generation invalidates every handle to the finished use. The slot then goes to the
    // back of the free list, so it is the next one taken.
    if (++tween.generation_ == 0) {
        tween.generation_ = 1;  // 0 is the empty handle
    }
    freeSlots_.push_back(tween.slot_);
}

}  // namespace eng
