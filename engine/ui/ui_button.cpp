#include "engine/ui/ui_button.h"

#include "engine/io/scene_fields.h"

namespace eng {

void UIButton::Click() {
    if (!Enabled()) {
        return;
    }
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        // A copy: the listener may clear the list it lives in.
        Listener listener = listeners_[i];
        listener(*this);
    }
}

std::span<const SceneField<UIButton>> UIButton::SceneFields() {
    static constexpr std::array kFields{
        Optional<&UIButton::SetPressedTint>("pressedTint", "tint while pressed (optional)"),
    };
    return kFields;
}

}  // namespace eng
