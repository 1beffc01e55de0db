#pragma once

#include "engine/core/color.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"

namespace eng {

// A UI rectangle that draws something. Drawn by the UI system while it is enabled on an active node
// under a UIRoot, after the world, parents before children and siblings in order.
class UIWidget : public UIRect {
  public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    // Draws in the canvas's frame, which is this node's.
    virtual void Draw(UICanvas& canvas) = 0;

  private:
    Color color_;
};

}  // namespace eng
