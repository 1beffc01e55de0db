#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

// An axis-aligned rectangle in a node's own UI frame (design units, x right, y down).
struct UIBox {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 Size() const { return max - min; }
    Vec2 PointAt(const Vec2& fraction) const { return min + (max - min) * fraction; }
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// The size and placement of a UI node. The node's local position is measured from the anchor point of its
// parent's rectangle (the fraction `anchor` of it; (0.5, 0.5) is the parent's centre) and the rectangle
// sits around the node's origin so that the fraction `pivot` of it is at the origin. UI frames are in
// design units with y pointing down, like the screen. `alpha` multiplies into everything drawn by the node
// and its descendants.
class UIRect : public Component {
  public:
    static std::span<const SceneField<UIRect>> SceneFields();

    const Vec2& Size() const { return size_; }
    void SetSize(const Vec2& size) { size_ = size; }
    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(const Vec2& pivot) { pivot_ = pivot; }
    const Vec2& Anchor() const { return anchor_; }
    void SetAnchor(const Vec2& anchor) { anchor_ = anchor; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }

    // The rectangle in the node's own frame.
    UIBox LocalBox() const { return {-size_ * pivot_, size_ * (Vec2(1, 1) - pivot_)}; }

  private:
    Vec2 size_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchor_{0.5f, 0.5f};
    float alpha_ = 1;
};

}  // namespace eng
