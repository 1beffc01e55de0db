/*
 * Keeps a box's size, turns it into a rectangle when shapes are built, and describes the scene
 * field that sets it.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/physics/collider_fields.h"

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const ShapePlacer& placer, ShapeSink& add) const {
    // A size that fails this test adds no shape; otherwise half of it is passed on, so [4, 2]
    // gives [2, 1].
    if (SizeIsPositive(size_, "BoxCollider2D", "box")) {
        AddRectangle(placer, add, size_ * 0.5f, "BoxCollider2D", "box");
    }
}

std::span<const SceneField<BoxCollider2D>> BoxCollider2D::SceneFields() {
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr std::array kFields =
        JoinFields(ColliderFields<BoxCollider2D>(),
                   std::array{Optional<&BoxCollider2D::SetSize>(
                                  "size", "width and height, positive, default [1, 1] (optional)"),
                              Check<&CheckPositiveSize<BoxCollider2D>>()});
    return kFields;
}

}  // namespace eng
