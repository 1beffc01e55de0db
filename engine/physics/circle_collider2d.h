/*
 * Declares a collider with a single dimension, its radius, kept in the node's units; the node's
 * scale is applied only when the shape is built.
 */
#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/physics/collider2d.h"

namespace eng {

// A circle of `radius` around the offset.
class CircleCollider2D : public Collider2D {
  public:
    static std::span<const SceneField<CircleCollider2D>> SceneFields();

    float Radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const ShapePlacer& placer, ShapeSink& add) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace eng
