#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

// An on/off value, flipped by a click on its control and set by code. The check-mark node, if any, is
// shown exactly while the value is on; listeners hear every change.
class UIToggle : public Component {
  public:
    static std::span<const SceneField<UIToggle>> SceneFields();

    using Listener = std::function<void(UIToggle&)>;

    bool Value() const { return value_; }
    void SetValue(bool value);
    void AddOnChange(Listener listener) { listeners_.push_back(std::move(listener)); }

    Node* Checkmark() const { return checkmark_; }
    void SetCheckmark(Node* checkmark);

    // A click: the value flips (a disabled toggle ignores it).
    void Click();

    void Awake() override;

  private:
    void ShowCheckmark();

    bool value_ = false;
    Node* checkmark_ = nullptr;
    std::vector<Listener> listeners_;
};

}  // namespace eng
