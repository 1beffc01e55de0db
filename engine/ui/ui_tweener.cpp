/*
 * Each update spends the delay first, then advances linear progress and applies its eased value.
 */
#include "engine/ui/ui_tweener.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace eng {

void UITweener::ResetToBeginning() {
    factor_ = 0;
    delayed_ = 0;
    Apply(EaseValue(ease_, 0));
}

void UITweener::Update() {
    float dt = GetEngine()->GetTime().deltaTime;
    if (delayed_ < delay_) {
        // With a delay of 0.1 and 0.08 already waited, a frame of 0.05 leaves 0.03 for the motion.
        delayed_ += dt;
        if (delayed_ < delay_) {
            return;
        }
        // Only the part of the frame past the delay counts toward the motion.
        dt = delayed_ - delay_;
    }
    factor_ = duration_ > 0 ? std::min(1.0f, factor_ + dt / duration_) : 1.0f;
    Apply(EaseValue(ease_, factor_));
    if (factor_ < 1) {
        return;
    }
    // Comes before the listeners, so that a restart from one of them is not undone.
    SetEnabled(false);
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        Listener listener = listeners_[i];
        listener();
    }
}

}  // namespace eng
