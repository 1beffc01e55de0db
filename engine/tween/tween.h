#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/small_function.h"

namespace eng {

class Random;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run back from the end value to the start value
    Incremental,  // every loop starts where the last one ended and adds the same change
};

enum class RotateMode {
    Shortest,       // each angle takes the shorter way round, never more than 180 degrees
    FastBeyond360,  // angles run straight to the given values, whole turns included
};

// Names a tween across frames. A handle of a tween that has ended finds nothing, even after its slot
// serves another tween.
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no tween

    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

using TweenCallback = SmallFunction<void()>;

// One running value animation, owned and advanced by the Tweens service. The reference that created it
// stays valid until it completes or is killed; keep a TweenHandle to refer to it later. Set delay, loops
// and speed-based timing right after creating it: they are read when it starts, at its first update.
class Tween {
  public:
    using Getter = SmallFunction<Vec4()>;
    using Setter = SmallFunction<void(const Vec4&)>;

    Tween& SetEase(Ease ease);
    // count -1: forever; 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // The duration given at creation is read as units per second (degrees per second for rotations);
    // the duration is the distance to go over that speed, worked out when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    // Called once, after the final value has been applied; not called when the tween is killed.
    Tween& OnComplete(TweenCallback callback);
    // Called at the end of every loop, the last one included (before OnComplete).
    Tween& OnStepComplete(TweenCallback callback);

    const void* Target() const { return target_; }
    TweenHandle Handle() const { return {slot_, generation_}; }
    bool Started() const { return started_; }
    int CompletedLoops() const { return completedLoops_; }
    // Seconds per loop; for a speed-based tween known only once it has started.
    float Duration() const { return started_ || !speedBased_ ? duration_ : 0; }

  private:
    friend class Tweens;

    enum class Kind { Value, Shake };

    bool Finite() const { return loops_ >= 0; }
    bool LastLoopDone() const { return Finite() && completedLoops_ >= loops_; }
    // Reads the start value and resolves the change and the duration.
    void Begin(Random& random);
    void ApplyAt(float loopTime);
    // Applies the loop's end value and counts the loop.
    void FinishLoop();
    // Jumps to the value of the end of the last loop (the end of the current one when looping forever).
    void ApplyFinal();
    void Clear();

    // Set up by Tweens when the slot is taken.
    Kind kind_ = Kind::Value;
    const void* target_ = nullptr;
    Getter get_;
    Setter set_;
    Vec4 end_{0};
    float durationOrSpeed_ = 0;
    bool shortestAngles_ = false;
    ShakeSettings shake_;
    std::vector<Vec3> shakePath_;  // keeps its capacity across reuse

    // Settings.
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0;
    bool speedBased_ = false;
    TweenCallback onComplete_;
    TweenCallback onStepComplete_;

    // Progress.
    bool started_ = false;
    Vec4 from_{0};
    Vec4 change_{0};
    float duration_ = 0;
    float loopTime_ = 0;
    int completedLoops_ = 0;
    double clock_ = 0;  // game time the tween has been advanced to

    // Slot bookkeeping.
    uint32_t slot_ = 0;
    uint32_t generation_ = 1;
    bool inUse_ = false;
};

}  // namespace eng
