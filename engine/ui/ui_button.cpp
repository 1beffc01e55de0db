#include "engine/ui/ui_button.h"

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

}  // namespace eng
