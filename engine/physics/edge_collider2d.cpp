/*
 * Turns a list of points into one Box2D chain shape with a ghost vertex beyond each end. Points
 * are stored in chain order, and surfaces given left to right are reversed on the way in. Each
 * setter rebuilds the shape, and BuildShapes checks the placed points before creating the chain.
 * ReadChain loads the points and ghosts of a scene object together.
 */
#include "engine/physics/edge_collider2d.h"

#include <box2d/box2d.h>

#include "engine/physics/collider_fields.h"
#include "engine/physics/physics_bounds.h"

namespace eng {
namespace {

b2Vec2 Placed(const ShapePlacer& placer, Vec2 point) {
    const Vec2 p = placer.Point(point);
    return {p.x, p.y};
}

}  // namespace

// A surface (0, 0), (1, 0), (2, 0) becomes (2, 0), (1, 0), (0, 0).
std::vector<Vec2> EdgeCollider2D::GroundChain(const std::vector<Vec2>& leftToRight) {
    return {leftToRight.rbegin(), leftToRight.rend()};
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetSurface(const std::vector<Vec2>& leftToRight, std::optional<Vec2> leftGhost,
                                std::optional<Vec2> rightGhost) {
    // The ghosts swap sides with the reversal: the chain starts at the right end, so the right
    // neighbour comes before it. They are set first so that the rebuild in SetPoints sees them.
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
        // Box2D requires neighbouring chain vertices to be further apart than its slop. The test
        // uses placed points because a small node scale can bring distinct points together.
        if (i > 0 && b2DistanceSquared(vertices[i - 1], vertices[i]) <= b2_linearSlop * b2_linearSlop) {
            ReportLeftOut("EdgeCollider2D",
                          "points " + std::to_string(i - 1) + " and " + std::to_string(i) + " coincide",
                          "chain");
            return;
        }
    }
    const size_t last = vertices.size() - 1;
    // A missing ghost continues the end edge straight on by its own length: a chain starting (2,
    // 0), (1, 0) gets (3, 0).
    const b2Vec2 previous =
        previous_ ? Placed(placer, *previous_) : vertices[0] + (vertices[0] - vertices[1]);
    const b2Vec2 next =
        next_ ? Placed(placer, *next_) : vertices[last] + (vertices[last] - vertices[last - 1]);
    std::vector<Vec2> reach;
    reach.reserve(vertices.size() + 2);
    for (const b2Vec2& v : vertices) {
        reach.emplace_back(v.x, v.y);
    }
    // Ghosts count towards reach and span too. A straight two-point chain 4 long without ghosts of
    // its own is measured as 12.
    reach.emplace_back(previous.x, previous.y);
    reach.emplace_back(next.x, next.y);
    // A chain has no thickness; its segments are kept apart by the check above.
    if (!PlacedShapeFits(reach, PhysicsBounds::kShapeSize.min, "EdgeCollider2D", "chain")) {
        return;
    }
    b2ChainShape chain;
    // CreateChain copies the vertices, so the local vector may go once it returns.
    chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), previous, next);
    add.Add(chain);
}

namespace {

std::optional<Vec2> ReadOptionalPoint(const FieldReader& fields, std::string_view key) {
    if (!fields.Has(key)) {
        return std::nullopt;
    }
    return fields.Vector2(key);
}

// The chain: "surface" (left to right) with its ghosts, or "points" (chain order) with theirs; the keys
// depend on each other, so they are read together.
void ReadChain(EdgeCollider2D& edge, const FieldReader& fields, LoadContext& context) {
    const bool surface = fields.Has("surface");
    // Equal answers mean that both keys are present or neither is; exactly one is required.
    if (surface == fields.Has("points")) {
        fields.ReportObject("needs either \"surface\" (left to right) or \"points\" (chain order)");
        return;
    }
    const std::string_view key = surface ? "surface" : "points";
    std::optional<std::vector<Vec2>> points = SceneKind<std::vector<Vec2>>::Read(fields, key, context);
    if (!points) {
        return;
    }
    if (points->size() < 2) {
        fields.Report(key, "needs at least 2 points");
        return;
    }
    if (surface) {
        edge.SetSurface(*points, ReadOptionalPoint(fields, "leftGhost"),
                        ReadOptionalPoint(fields, "rightGhost"));
        return;
    }
    // Ghosts go in before the points, so the rebuild in SetPoints already has the complete chain.
    edge.SetGhosts(ReadOptionalPoint(fields, "previousGhost"), ReadOptionalPoint(fields, "nextGhost"));
    edge.SetPoints(*std::move(points));
}

// Read with the chain, before it.
void ReadWithChain(EdgeCollider2D&, const FieldReader&, LoadContext&) {}

}  // namespace

std::span<const SceneField<EdgeCollider2D>> EdgeCollider2D::SceneFields() {
    // ReadChain is attached to "surface" but reads all six chain keys; the other five entries list
    // their keys with a reader that does nothing.
    static constexpr std::array kFields = JoinFields(
        ColliderFields<EdgeCollider2D>(),
        std::array{
            Custom<&ReadChain>("surface", "list of points",
                               "the ground's top, left to right, at least 2 points; or points"),
            Custom<&ReadWithChain>("leftGhost", "vector", "the point before the surface (optional)"),
            Custom<&ReadWithChain>("rightGhost", "vector", "the point after the surface (optional)"),
            Custom<&ReadWithChain>("points", "list of points",
                                   "a chain in its own order, at least 2 points; or surface"),
            Custom<&ReadWithChain>("previousGhost", "vector", "the point before the chain (optional)"),
            Custom<&ReadWithChain>("nextGhost", "vector", "the point after the chain (optional)"),
        });
    return kFields;
}

}  // namespace eng
