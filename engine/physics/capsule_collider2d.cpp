/*
 * Builds a capsule as a Box2D rectangle with a circle at each end, or as one circle when the
 * straight part is negligible. The setters store their value and call Rebuild, which reaches
 * BuildShapes once the collider has a body. SceneFields exposes the same setters to scene files.
 */
#include "engine/physics/capsule_collider2d.h"

#include "engine/physics/collider_fields.h"

#include <box2d/box2d.h>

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
    if (!SizeIsPositive(size_, "CapsuleCollider2D", "capsule")) {
        return;
    }
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = vertical ? size_.x : size_.y;
    const float along = vertical ? size_.y : size_.x;
    // For the default size of 0.5 by 1, upright, radius and halfStraight are both 0.25: circles at
    // y = 0.25 and -0.25 with a 0.5 by 0.5 box between them, 1 high in all.
    const float radius = across * 0.5f;
    const float halfStraight = (along - across) * 0.5f;
    const Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);
    const Vec2 side = vertical ? Vec2(1, 0) : Vec2(0, 1);

    // Under uneven node scales the ends stay round, sized by the larger scale, while the box
    // stretches with the node.
    const float placedRadius = placer.Radius(radius);
    const Vec2 first = placer.Point(axis * halfStraight);
    const Vec2 second = placer.Point(-axis * halfStraight);
    const bool straight = halfStraight * 2 > b2_linearSlop;
    // Checked whole before any piece is added: a capsule is never left half built.
    const Vec2 reach[4] = {first - Vec2(placedRadius), first + Vec2(placedRadius),
                           second - Vec2(placedRadius), second + Vec2(placedRadius)};
    if (!PlacedShapeFits(reach, 2 * placedRadius, "CapsuleCollider2D", "capsule")) {
        return;
    }
    // The rectangle goes first because it is the last step that can refuse; no circle has been
    // added by then.
    if (straight &&
        !AddRectangle(placer, add, side * radius + axis * halfStraight, "CapsuleCollider2D", "capsule")) {
        return;
    }
    b2CircleShape end;
    end.m_radius = placedRadius;
    end.m_p.Set(first.x, first.y);
    add.Add(end);
    if (straight) {
        // Box2D clones the shape when it creates a fixture, so `end` can be moved and added again.
        end.m_p.Set(second.x, second.y);
        add.Add(end);
    }
}

namespace {

constexpr std::array<std::pair<std::string_view, CapsuleDirection2D>, 2> kDirectionNames{
    {{"vertical", CapsuleDirection2D::Vertical}, {"horizontal", CapsuleDirection2D::Horizontal}}};

}  // namespace

// Has to stand before SceneFields, whose direction field would otherwise use the general
// SceneKind.
template <>
struct SceneKind<CapsuleDirection2D> : NamedSceneKind<CapsuleDirection2D, kDirectionNames> {};

std::span<const SceneField<CapsuleCollider2D>> CapsuleCollider2D::SceneFields() {
    static constexpr std::array kFields =
        JoinFields(ColliderFields<CapsuleCollider2D>(),
                   std::array{Optional<&CapsuleCollider2D::SetSize>(
                                  "size", "width and height, positive, default [0.5, 1] (optional)"),
                              Check<&CheckPositiveSize<CapsuleCollider2D>>(),
                              Optional<&CapsuleCollider2D::SetDirection>(
                                  "direction", "\"vertical\" (default) or \"horizontal\" (optional)")});
    return kFields;
}

}  // namespace eng
