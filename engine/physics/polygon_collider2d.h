#pragma once

#include <span>
#include <vector>

#include "engine/io/scene_field_fwd.h"
#include "engine/physics/collider2d.h"

namespace eng {

// A simple polygon through `points` (either winding). Box2D polygons are convex with at most 8 corners,
// so a larger or concave outline is split into such pieces; an outline that cannot be split (too few
// corners, no area, crossing edges) is left out with one log line. No points, no shape.
class PolygonCollider2D : public Collider2D {
  public:
    static std::span<const SceneField<PolygonCollider2D>> SceneFields();

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(const ShapePlacer& placer, ShapeSink& add) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace eng
