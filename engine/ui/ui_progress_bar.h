#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/ui/ui_widget.h"
#include "engine/ui/vector_shapes.h"

namespace eng {

// A bar filled from the left by its value, 0..1: the back colour over the whole rectangle, the widget's
// colour over the filled part.
class UIProgressBar : public UIWidget {
  public:
    static std::span<const SceneField<UIProgressBar>> SceneFields();

    float Value() const { return value_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void SetValue(float value);
    const Color& BackColor() const { return backColor_; }
    void SetBackColor(const Color& color) { backColor_ = color; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    // The filled part of the rectangle, in the node's frame.
    UIBox FillBox() const;

    void Draw(UICanvas& canvas) override;

  private:
    float value_ = 0;
    Color backColor_{0.2f, 0.2f, 0.2f, 1};
    float cornerRadius_ = 0;
    ShapeMesh mesh_;
};

}  // namespace eng
