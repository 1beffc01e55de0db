#include "engine/physics/circle_collider2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    if (!(radius_ > 0)) {
        Log::Warning(Describe("CircleCollider2D") + " radius must be positive, the circle is left out");
        return;
    }
    const Vec2 centre = placer.Point({0, 0});
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = placer.Radius(radius_);
    add.Add(circle);
}

}  // namespace eng
