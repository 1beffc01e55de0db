#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"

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
        Log::Warning(Describe("EdgeCollider2D") + " needs at least 2 points, the chain is left out");
        return;
    }
    std::vector<b2Vec2> vertices;
    vertices.reserve(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        vertices.push_back(Placed(placer, points_[i]));
        if (i > 0 && b2DistanceSquared(vertices[i - 1], vertices[i]) <= b2_linearSlop * b2_linearSlop) {
            Log::Warning(Describe("EdgeCollider2D") + " points " + std::to_string(i - 1) + " and " +
                         std::to_string(i) + " coincide, the chain is left out");
            return;
        }
    }
    const size_t last = vertices.size() - 1;
    const b2Vec2 previous =
        previous_ ? Placed(placer, *previous_) : vertices[0] + (vertices[0] - vertices[1]);
    const b2Vec2 next =
        next_ ? Placed(placer, *next_) : vertices[last] + (vertices[last] - vertices[last - 1]);
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), previous, next);
    add.Add(chain);
}

}  // namespace eng
