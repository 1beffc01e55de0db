/*
 * Turns a tween's progress into an opacity on the node's UIRect and describes the scene fields
 * that set its two ends. The rectangle is looked up on each step, so none is held between steps.
 */
#include "engine/ui/tween_alpha.h"

#include "engine/core/log.h"
#include "engine/ui/ui_rect_fields.h"

namespace eng {

void TweenAlpha::Apply(float t) {
    auto* rect = GetNode().GetComponent<UIRect>();
    if (!rect) {
        // Logged once per component, since a running tween would otherwise repeat it at each step.
        if (!missingLogged_) {
            missingLogged_ = true;
            Log::Warning("ui: TweenAlpha on " + GetNode().Path() + " has no UI rectangle to fade");
        }
        return;
    }
    // From 1 to 0, a t of 0.25 gives 0.75.
    rect->SetAlpha(from_ + (to_ - from_) * t);
}

std::span<const SceneField<TweenAlpha>> TweenAlpha::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        TweenerFields<TweenAlpha>(),
        std::array{Optional<&TweenAlpha::SetFrom>("from", "the opacity it starts at, default 1 (optional)"),
                   Optional<&TweenAlpha::SetTo>("to", "the opacity it ends at, default 1 (optional)")});
    return kFields;
}

}  // namespace eng
