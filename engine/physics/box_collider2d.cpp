#include "engine/physics/box_collider2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    if (!(size_.x > 0 && size_.y > 0)) {
        Log::Warning(Describe("BoxCollider2D") + " size must be positive, the box is left out");
        return;
    }
    const Vec2 half = size_ * 0.5f;
    const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = placer.Point(corners[i]);
        points[i].Set(p.x, p.y);
    }
    b2PolygonShape box;
    box.Set(points, 4);
    add.Add(box);
}

}  // namespace eng
