/*
 * Builds a rectangle from the full size through the base class's half-extent helper, and rebuilds
 * after each size change.
 */
#include "engine/physics/box_collider2d.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    if (SizeIsPositive(size_, "BoxCollider2D", "box")) {
        AddRectangle(placer, add, size_ * 0.5f, "BoxCollider2D", "box");
    }
}

}  // namespace eng
