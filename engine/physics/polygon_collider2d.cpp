/*
 * Builds Box2D shapes from an outline of any simple form: the points are placed in the body's
 * frame, checked for size, split into convex pieces, and each piece is added as one polygon. An
 * outline that fails a check adds no shape at all, never a part of itself.
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/box2d.h>

#include <string>

#include "engine/physics/collider_fields.h"
#include "engine/physics/convex_pieces.h"
#include "engine/physics/physics_bounds.h"

namespace eng {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    if (points_.empty()) {
        return;
    }
    // Checks and split work on the placed points, since the transforms can change the outline's
    // size.
    std::vector<Vec2> placed;
    placed.reserve(points_.size());
    for (const Vec2& p : points_) {
        placed.push_back(placer.Point(p));
    }
    // Thin outlines are caught by the split (they have no area), so only the span is bounded here.
    if (!PlacedShapeFits(placed, PhysicsBounds::kShapeSize.min, "PolygonCollider2D", "polygon")) {
        return;
    }
    std::vector<std::vector<Vec2>> pieces;
    std::string problem;
    if (!SplitIntoConvexPieces(placed, b2_maxPolygonVertices, pieces, problem)) {
        ReportLeftOut("PolygonCollider2D", "outline " + problem, "polygon");
        return;
    }
    for (const auto& piece : pieces) {
        // The fixed array is large enough because the split was given the same corner limit.
        b2Vec2 corners[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) {
            corners[i].Set(piece[i].x, piece[i].y);
        }
        b2PolygonShape polygon;
        polygon.Set(corners, static_cast<int32>(piece.size()));
        add.Add(polygon);
    }
}

namespace {

// One or two points are reported; an empty list passes, as BuildShapes simply makes no shape from
// it.
bool CheckPointCount(PolygonCollider2D& polygon, const FieldReader& fields, LoadContext&) {
    if (!polygon.Points().empty() && polygon.Points().size() < 3) {
        fields.Report("points", "needs at least 3 points");
    }
    return true;
}

}  // namespace

std::span<const SceneField<PolygonCollider2D>> PolygonCollider2D::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        ColliderFields<PolygonCollider2D>(),
        std::array{Required<&PolygonCollider2D::SetPoints>("points", "the outline, at least 3 points"),
                   Check<&CheckPointCount>()});
    return kFields;
}

}  // namespace eng
