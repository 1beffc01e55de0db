/*
 * Holds an on/off value, mirrors it onto the check-mark node's active state and notifies listeners
 * after the node has been updated.
 */
#include "engine/ui/ui_toggle.h"

#include "engine/io/scene_fields.h"

namespace eng {

void UIToggle::SetValue(bool value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    ShowCheckmark();
    // The count is taken first, so listeners added during this round wait for the next change.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        // Called through a copy, because AddOnChange from inside a listener may reallocate the
        // vector.
        Listener listener = listeners_[i];
        listener(*this);
    }
}

void UIToggle::SetCheckmark(Node* checkmark) {
    checkmark_ = checkmark;
    ShowCheckmark();
}

void UIToggle::Click() {
    if (Enabled()) {
        SetValue(!value_);
    }
}

void UIToggle::Awake() {
    ShowCheckmark();
}

void UIToggle::ShowCheckmark() {
    if (checkmark_) {
        checkmark_->SetActive(value_);
    }
}

std::span<const SceneField<UIToggle>> UIToggle::SceneFields() {
    static constexpr std::array kFields{
        Optional<&UIToggle::SetValue>("value", "on or off (optional)"),
        Reference<&UIToggle::SetCheckmark, MissingComponent::kError, Presence::kOptional>(
            "checkmark", "the node shown while it is on (optional)"),
    };
    return kFields;
}

}  // namespace eng
