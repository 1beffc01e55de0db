#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// Makes its node a pressable control: the UI raycast finds it (and the UI system clicks its buttons and
// toggle) while it is enabled on an active node under a UIRoot. Disabling it makes the control
// unpressable; taps on it then reach whatever is below. The box is its own size around `Center`, or, with
// no size, the node's UIRect.
class UIBoxCollider : public Component {
  public:
    static std::span<const SceneField<UIBoxCollider>> SceneFields();

    const Vec2& Size() const { return size_; }
    void SetSize(const Vec2& size) { size_ = size; }
    const Vec2& Center() const { return center_; }
    void SetCenter(const Vec2& center) { center_ = center; }

    // The pressable box in the node's frame.
    UIBox Box() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 size_{0, 0};
    Vec2 center_{0, 0};
};

}  // namespace eng
