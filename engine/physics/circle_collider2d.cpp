/*
 * Turns a radius into one Box2D circle centred on the collider's offset. SetRadius stores the
 * value and rebuilds; BuildShapes places the circle in the body's frame and checks it before
 * adding it.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/physics/collider_fields.h"

#include <box2d/box2d.h>

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative radii.
    if (!(radius_ > 0)) {
        ReportLeftOut("CircleCollider2D", "radius must be positive", "circle");
        return;
    }
    const Vec2 centre = placer.Point({0, 0});
    const float radius = placer.Radius(radius_);
    // Two opposite corners of the circle's bounding square are enough to measure both its reach
    // and its span.
    const Vec2 reach[2] = {centre - Vec2(radius), centre + Vec2(radius)};
    if (!PlacedShapeFits(reach, 2 * radius, "CircleCollider2D", "circle")) {
        return;
    }
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = radius;
    add.Add(circle);
}

namespace {

// Only reports: the bad radius stays in the collider, and BuildShapes tests it again.
bool CheckRadius(CircleCollider2D& circle, const FieldReader& fields, LoadContext&) {
    if (!(circle.Radius() > 0)) {
        fields.Report("radius", "must be positive");
    }
    return true;
}

}  // namespace

std::span<const SceneField<CircleCollider2D>> CircleCollider2D::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        ColliderFields<CircleCollider2D>(),
        std::array{Optional<&CircleCollider2D::SetRadius>("radius", "positive, default 0.5 (optional)"),
                   Check<&CheckRadius>()});
    return kFields;
}

}  // namespace eng
