#pragma once

#include <functional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"

namespace eng {

// Drives a value from its start to its end over `Duration` seconds of game time, after `Delay`. The
// tweener plays while it is enabled on an active node; when it reaches the end it disables itself and
// then calls its completion listeners, which may restart it. The usual restart is ResetToBeginning()
// followed by PlayForward().
class UITweener : public Behaviour {
  public:
    using Listener = std::function<void()>;

    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    float Delay() const { return delay_; }
    void SetDelay(float seconds) { delay_ = seconds; }
    Ease GetEase() const { return ease_; }
    void SetEase(Ease ease) { ease_ = ease; }
    // Progress 0..1 (before easing).
    float Factor() const { return factor_; }

    // Back to the start: progress 0, the delay to wait again, and the start value applied now.
    void ResetToBeginning();
    // Plays from the current progress toward the end.
    void PlayForward() { SetEnabled(true); }

    void AddOnFinished(Listener listener) { listeners_.push_back(std::move(listener)); }
    void ClearOnFinished() { listeners_.clear(); }

    void Update() override;

  protected:
    // Applies the value at eased progress `t` (0 start, 1 end; may overshoot with some eases).
    virtual void Apply(float t) = 0;

  private:
    float duration_ = 1;
    float delay_ = 0;
    Ease ease_ = Ease::Linear;
    float factor_ = 0;
    float delayed_ = 0;  // seconds of the delay already waited
    std::vector<Listener> listeners_;
};

}  // namespace eng
