#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/physics/collider2d.h"

namespace eng {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A stadium filling `size`: round ends across the shorter side, along `direction`. Built as a box
// between two circles; a size whose long side does not exceed the short one is a circle.
class CapsuleCollider2D : public Collider2D {
  public:
    static std::span<const SceneField<CapsuleCollider2D>> SceneFields();

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

  protected:
    void BuildShapes(const ShapePlacer& placer, ShapeSink& add) const override;

  private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
