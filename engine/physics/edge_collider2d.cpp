/*
 * Turns a list of points into one Box2D chain, with a ghost vertex beyond each end. The setters
 * store points or ghosts and then rebuild; BuildShapes places that stored state and hands the
 * chain to the sink. Points that fail a check give no chain at all, not a shortened one.
 */
#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_bounds.h"

namespace eng {
namespace {

b2Vec2 Placed(const ShapePlacer& placer, Vec2 point) {
    const Vec2 p = placer.Point(point);
    return {p.x, p.y};
}

}  // namespace

std::vector<Vec2> EdgeCollider2D::GroundChain(const std::vector<Vec2>& leftToRight) {
    return {leftToRight.rbegin(), leftToRight.rend()};
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetSurface(const std::vector<Vec2>& leftToRight, std::optional<Vec2> leftGhost,
                                std::optional<Vec2> rightGhost) {
    // Reversing the points swaps the ends: surface (0,0), (4,0) is stored as (4,0), (0,0), so the
    // right neighbour comes first. Both ghosts are stored before SetPoints, whose rebuild needs
    // them.
    previous_ = rightGhost;
    next_ = leftGhost;
    SetPoints(GroundChain(leftToRight));
}

void EdgeCollider2D::SetGhosts(std::optional<Vec2> previous, std::optional<Vec2> next) {
    previous_ = previous;
    next_ = next;
    Rebuild();
}

void EdgeCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    if (points_.empty()) {
        return;
    }
    if (points_.size() < 2) {
        ReportLeftOut("EdgeCollider2D", "needs at least 2 points", "chain");
        return;
    }
    std::vector<b2Vec2> vertices;
    vertices.reserve(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        vertices.push_back(Placed(placer, points_[i]));
        // Measured after placement, so scale counts: points 0.01 apart under a scale of 0.25 end
        // up 0.0025 apart, within Box2D's slop of 0.005. CreateChain asserts on such neighbours.
        if (i > 0 && b2DistanceSquared(vertices[i - 1], vertices[i]) <= b2_linearSlop * b2_linearSlop) {
            ReportLeftOut("EdgeCollider2D",
                          "points " + std::to_string(i - 1) + " and " + std::to_string(i) + " coincide",
                          "chain");
            return;
        }
    }
    const size_t last = vertices.size() - 1;
    // Without a ghost the end edge is continued straight on: vertices (4,0), (2,0) give (6,0).
    const b2Vec2 previous =
        previous_ ? Placed(placer, *previous_) : vertices[0] + (vertices[0] - vertices[1]);
    const b2Vec2 next =
        next_ ? Placed(placer, *next_) : vertices[last] + (vertices[last] - vertices[last - 1]);
    std::vector<Vec2> reach;
    reach.reserve(vertices.size() + 2);
    for (const b2Vec2& v : vertices) {
        reach.emplace_back(v.x, v.y);
    }
    // Ghosts go through the bounds check too, so a distant one can leave out the whole chain.
    reach.emplace_back(previous.x, previous.y);
    reach.emplace_back(next.x, next.y);
    // A chain has no thickness; its segments are kept apart by the check above.
    if (!PlacedShapeFits(reach, PhysicsBounds::kShapeSize.min, "EdgeCollider2D", "chain")) {
        return;
    }
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), previous, next);
    add.Add(chain);
}

}  // namespace eng
