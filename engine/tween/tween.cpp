/*
 * Holds a tween's settings and computes its values. Begin must run first, because it samples the
 * start value and resolves the change and duration that ApplyAt uses. FinishLoop and ApplyFinal
 * build on ApplyAt to close one loop or jump to the end, with completedLoops_ deciding the
 * direction of Yoyo loops. Clear returns the object to its defaults for reuse.
 */
#include "engine/tween/tween.h"

#include <algorithm>

namespace eng {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!started_) {
        delay_ = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (!started_) {
        speedBased_ = speedBased;
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

void Tween::Begin(Random& random) {
    started_ = true;
    from_ = get_();
    // A shake takes its duration as seconds even when speed-based, because it returns before that
    // branch.
    if (kind_ == Kind::Shake) {
        change_ = Vec4(0);
        duration_ = durationOrSpeed_;
        BuildShakePath(shake_, duration_, random, shakePath_);
        return;
    }
    change_ = end_ - from_;
    if (shortestAngles_) {
        for (int i = 0; i < 3; ++i) {
            change_[i] = DeltaAngle(from_[i], end_[i]);
        }
    }
    if (speedBased_) {
        // A change of (3, 4, 0, 0) at speed 2.5 takes 5 / 2.5 = 2 seconds. A speed of zero or less
        // gives duration 0, which ApplyAt treats as already at the end.
        const float distance = glm::length(change_);
        duration_ = durationOrSpeed_ > 0 ? distance / durationOrSpeed_ : 0;
    } else {
        duration_ = durationOrSpeed_;
    }
}

void Tween::ApplyAt(float loopTime) {
    float progress = duration_ > 0 ? std::clamp(loopTime / duration_, 0.0f, 1.0f) : 1.0f;
    // Reversed before easing, so the way back retraces the same values in opposite order.
    if (loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1) {
        progress = 1 - progress;
    }
    const float eased = EaseValue(ease_, progress);
    if (kind_ == Kind::Shake) {
        set_(from_ + Vec4(ShakeOffsetAt(shakePath_, eased, shake_.snapping), 0));
    } else {
        set_(from_ + change_ * eased);
    }
}

void Tween::FinishLoop() {
    // Must come before the count and the shift of from_, since ApplyAt reads both. Surplus time
    // carries over: 0.6 s into a 0.5 s loop leaves 0.1 s for the next.
    ApplyAt(duration_);
    loopTime_ = duration_ > 0 ? std::max(loopTime_ - duration_, 0.0f) : 0;
    ++completedLoops_;
    if (loopType_ == LoopType::Incremental && kind_ == Kind::Value) {
        from_ += change_;
    }
}

void Tween::ApplyFinal() {
    if (Finite() && completedLoops_ < loops_) {
        const int lastLoop = loops_ - 1;
        if (loopType_ == LoopType::Incremental && kind_ == Kind::Value) {
            // With 5 loops and 1 completed, from_ already holds one change; adding 4 - 1 = 3 more
            // puts it at the start of the last loop, and FinishLoop applies the fifth.
            from_ += change_ * static_cast<float>(lastLoop - completedLoops_);
        }
        completedLoops_ = lastLoop;
    }
    FinishLoop();
}

// Resetting the functions destroys their captures now rather than at the next reuse. slot_,
// generation_ and inUse_ are left untouched.
void Tween::Clear() {
    target_ = nullptr;
    get_.Reset();
    set_.Reset();
    onComplete_.Reset();
    onStepComplete_.Reset();
    shakePath_.clear();
    kind_ = Kind::Value;
    end_ = Vec4(0);
    durationOrSpeed_ = 0;
    shortestAngles_ = false;
    shake_ = {};
    ease_ = Ease::OutQuad;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    delay_ = 0;
    speedBased_ = false;
    started_ = false;
    from_ = change_ = Vec4(0);
    duration_ = loopTime_ = 0;
    completedLoops_ = 0;
    clock_ = 0;
}

}  // namespace eng
