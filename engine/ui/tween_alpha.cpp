/*
 * Sets the node's rectangle to the alpha interpolated at `t`: from 1 to 0, a `t` of 0.25 gives
 * 0.75.
 */
#include "engine/ui/tween_alpha.h"

#include "engine/core/log.h"

namespace eng {

void TweenAlpha::Apply(float t) {
    auto* rect = GetNode().GetComponent<UIRect>();
    if (!rect) {
        if (!missingLogged_) {
            missingLogged_ = true;
            Log::Warning("ui: TweenAlpha on " + GetNode().Path() + " has no UI rectangle to fade");
        }
        return;
    }
    rect->SetAlpha(from_ + (to_ - from_) * t);
}

}  // namespace eng
