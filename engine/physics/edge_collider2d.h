#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/io/scene_field_fwd.h"
#include "engine/physics/collider2d.h"

namespace eng {

// A one-sided chain of edges through `points`, for ground. Box2D's solid side is to the right of the
// chain's direction, so a ground surface runs right to left: SetSurface takes it left to right and
// stores it that way round. Ghost vertices (the neighbours beyond the ends, e.g. the next piece's
// surface) let bodies slide across joins without catching; without them the end edges are extended.
// No points, no shape.
class EdgeCollider2D : public Collider2D {
  public:
    static std::span<const SceneField<EdgeCollider2D>> SceneFields();

    const std::vector<Vec2>& Points() const { return points_; }
    // Points in chain order (solid side to the right).
    void SetPoints(std::vector<Vec2> points);
    // A ground surface listed left to right, solid below; ghosts are the surface's outer neighbours.
    void SetSurface(const std::vector<Vec2>& leftToRight, std::optional<Vec2> leftGhost = std::nullopt,
                    std::optional<Vec2> rightGhost = std::nullopt);
    // Neighbours before the first and after the last chain point, in chain order.
    void SetGhosts(std::optional<Vec2> previous, std::optional<Vec2> next);

    // Chain order of a ground surface listed left to right.
    static std::vector<Vec2> GroundChain(const std::vector<Vec2>& leftToRight);

  protected:
    void BuildShapes(const ShapePlacer& placer, ShapeSink& add) const override;

  private:
    std::vector<Vec2> points_;
    std::optional<Vec2> previous_;
    std::optional<Vec2> next_;
};

}  // namespace eng
