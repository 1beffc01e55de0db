#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/physics/collider2d.h"

namespace eng {

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
  public:
    static std::span<const SceneField<BoxCollider2D>> SceneFields();

    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    void BuildShapes(const ShapePlacer& placer, ShapeSink& add) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace eng
