#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"

namespace eng {

// Calls its listeners when its control is clicked. A click is a release of the primary pointer over the
// same control that it went down on (see UISystem), or UISystem::Press. The node needs an enabled
// UIBoxCollider to be pressable. While the pointer holds the control down, everything the node and its
// descendants draw is multiplied by the pressed tint. A disabled button ignores clicks.
class UIButton : public Component {
  public:
    static std::span<const SceneField<UIButton>> SceneFields();

    using Listener = std::function<void(UIButton&)>;

    void AddOnClick(Listener listener) { listeners_.push_back(std::move(listener)); }
    void ClearOnClick() { listeners_.clear(); }

    const Color& PressedTint() const { return pressedTint_; }
    void SetPressedTint(const Color& tint) { pressedTint_ = tint; }

    // Calls every listener (those added during the call wait for the next click).
    void Click();

  private:
    std::vector<Listener> listeners_;
    Color pressedTint_{0.75f, 0.75f, 0.75f, 1};
};

}  // namespace eng
