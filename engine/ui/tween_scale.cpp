/*
 * Describes TweenScale to the scene loader: the fields shared by tweeners come first, joined at
 * compile time with its own two optional end scales.
 */
#include "engine/ui/tween_scale.h"

#include "engine/ui/ui_rect_fields.h"

namespace eng {

std::span<const SceneField<TweenScale>> TweenScale::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        TweenerFields<TweenScale>(),
        std::array{
            Optional<&TweenScale::SetFrom>("from", "the scale it starts at, default [1, 1, 1] (optional)"),
            Optional<&TweenScale::SetTo>("to", "the scale it ends at, default [1, 1, 1] (optional)")});
    return kFields;
}

}  // namespace eng
