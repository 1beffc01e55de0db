#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"
#include "engine/tween/tween.h"

namespace eng {

class Engine;
class Node;
class Rigidbody2D;

// Value animations on game time: a tween created during a frame starts counting from that frame's time,
// and all of them advance after the frame's updates by the scaled frame time, so a time scale of 0
// freezes them. Each tween is keyed by a target (the object it drives) for IsTweening and Kill.
//
// Tweens are reused from slots; once warmed up, creating, running and ending them allocates nothing.
// Getters, setters and callbacks are kept inline (see SmallFunction), so capture pointers, not objects.
// A target must outlive its tweens: kill them before destroying it.
class Tweens {
  public:
    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Generic value tweens from a getter and a setter; the start value is read when the tween starts.
    template <typename Get, typename Set>
    Tween& To(const void* target, Get get, Set set, float end, float duration) {
        return Add(
            target, [get]() mutable { return Vec4(static_cast<float>(get()), 0, 0, 0); },
            [set](const Vec4& v) mutable { set(v.x); }, Vec4(end, 0, 0, 0), duration);
    }
    template <typename Get, typename Set>
    Tween& To(const void* target, Get get, Set set, const Vec3& end, float duration) {
        return Add(
            target, [get]() mutable { return Vec4(Vec3(get()), 0); },
            [set](const Vec4& v) mutable { set(Vec3(v)); }, Vec4(end, 0), duration);
    }
    template <typename Get, typename Set>
    Tween& To(const void* target, Get get, Set set, const Color& end, float duration) {
        return Add(
            target,
            [get]() mutable {
                const Color c = get();
                return Vec4(c.r, c.g, c.b, c.a);
            },
            [set](const Vec4& v) mutable {
                set(Color{v.x, v.y, v.z, v.w});
            },
            Vec4(end.r, end.g, end.b, end.a), duration);
    }

    // Shortcuts on a node's local transform; the node is the target.
    Tween& DoLocalRotate(Node& node, const Vec3& endEulerDegrees, float duration,
                         RotateMode mode = RotateMode::Shortest);
    Tween& DoLocalMove(Node& node, const Vec3& end, float duration);
    // Shakes the local position around where it is when the shake starts and ends back there.
    // Shakes run with a linear ease unless set otherwise; they are never speed-based.
    Tween& DoShakePosition(Node& node, float duration, float strength, int vibrato = 10,
                           float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween& DoShakePosition(Node& node, float duration, const Vec3& strength, int vibrato = 10,
                           float randomness = 90, bool snapping = false, bool fadeOut = true);

    // Turns a 2D body (the target) straight to `endDegrees`, whole turns included, through MoveRotation.
    Tween& DoRotate(Rigidbody2D& body, float endDegrees, float duration);

    // Any tween that drives `target`, delayed ones included.
    bool IsTweening(const void* target) const;
    // Stops every tween of `target`. Without `complete` the values stay where they are and no callback
    // runs; with it each tween jumps to its final value and calls its completion callback. Returns how
    // many were stopped.
    int Kill(const void* target, bool complete = false);
    bool Kill(TweenHandle handle, bool complete = false);
    void KillAll(bool complete = false);
    // The live tween with this handle, or nullptr once it has ended.
    Tween* Find(TweenHandle handle);

    // Makes slots until there are `slots`, for a part of the game that knows how many tweens it can have
    // running at once, so the store never grows during play.
    void Reserve(size_t slots);

    size_t ActiveCount() const;
    // Slots made so far; stays flat once the game has warmed up.
    size_t SlotCount() const { return slots_.size(); }

  private:
    Tween& Add(const void* target, Tween::Getter get, Tween::Setter set, const Vec4& end, float duration);
    Tween& Acquire(const void* target);
    void MakeSlot();
    const Tween* Live(TweenHandle handle) const;
    void Update();
    void Advance(Tween& tween, float dt);
    void RunStepCallback(Tween& tween);
    void Complete(Tween& tween);
    void Stop(Tween& tween, bool complete);
    void Release(Tween& tween);

    Engine& engine_;
    int hook_ = 0;
    std::deque<Tween> slots_;  // a deque keeps the references handed out valid as it grows
    std::vector<uint32_t> freeSlots_;
    std::vector<TweenHandle> active_;  // in creation order; ended entries are dropped after each update
    bool updating_ = false;
};

}  // namespace eng
