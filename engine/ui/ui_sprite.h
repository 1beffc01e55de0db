#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/io/scene_field_fwd.h"
#include "engine/ui/ui_widget.h"
#include "engine/ui/vector_shapes.h"

namespace eng {

// A named vector sprite from the SpriteRegistry stretched over the rectangle and tinted by the colour, or,
// with no sprite name, the rectangle itself filled with the colour (corners rounded by `CornerRadius`).
class UISprite : public UIWidget {
  public:
    static std::span<const SceneField<UISprite>> SceneFields();

    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string_view name);
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    void Draw(UICanvas& canvas) override;

  private:
    void DrawNamed(UICanvas& canvas, const UIBox& box);

    std::string spriteName_;
    float cornerRadius_ = 0;
    bool missingLogged_ = false;
    // The plain rectangle, rebuilt only when its box or corners change.
    ShapeMesh plain_;
    UIBox plainBox_;
    float plainRadius_ = -1;
    ShapeMesh placed_;
};

}  // namespace eng
