#include "engine/physics/capsule_collider2d.h"

#include <box2d/box2d.h>

#include "engine/core/log.h"

namespace eng {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    Rebuild();
}

void CapsuleCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    if (!(size_.x > 0 && size_.y > 0)) {
        Log::Warning(Describe("CapsuleCollider2D") + " size must be positive, the capsule is left out");
        return;
    }
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = vertical ? size_.x : size_.y;
    const float along = vertical ? size_.y : size_.x;
    const float radius = across * 0.5f;
    const float halfStraight = (along - across) * 0.5f;
    const Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);
    const Vec2 side = vertical ? Vec2(1, 0) : Vec2(0, 1);

    b2CircleShape end;
    end.m_radius = placer.Radius(radius);
    const Vec2 first = placer.Point(axis * halfStraight);
    end.m_p.Set(first.x, first.y);
    add.Add(end);
    if (halfStraight * 2 <= b2_linearSlop) {
        return;
    }
    const Vec2 second = placer.Point(-axis * halfStraight);
    end.m_p.Set(second.x, second.y);
    add.Add(end);

    const Vec2 corners[4] = {-axis * halfStraight - side * radius, -axis * halfStraight + side * radius,
                             axis * halfStraight + side * radius, axis * halfStraight - side * radius};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = placer.Point(corners[i]);
        points[i].Set(p.x, p.y);
    }
    b2PolygonShape middle;
    middle.Set(points, 4);
    add.Add(middle);
}

}  // namespace eng
