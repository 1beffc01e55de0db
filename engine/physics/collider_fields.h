#pragma once

#include <array>

#include "engine/io/scene_fields.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_material_kind.h"

namespace eng {

// The fields every collider has, declared once for each collider type, and the rules its shapes share.

// Names the collider by its file and place, for the messages about its shape when it is built.
template <typename T>
void NameSource(T& collider, const FieldReader& fields, LoadContext&) {
    collider.SetSource(fields.File() + ": " + fields.Path(), fields.Quiet());
}

template <typename T>
constexpr std::array<SceneField<T>, 5> ColliderFields() {
    return {
        Check<&NameSource<T>>(),
        Optional<&Collider2D::SetIsTrigger, T>("isTrigger",
                                               "reports overlaps instead of colliding (optional)"),
        Optional<&Collider2D::SetOffset, T>("offset", "the shape's shift from its node (optional)"),
        Optional<&Collider2D::SetDensity, T>("density", "mass per square metre, default 1 (optional)",
                                             PhysicsBounds::kDensity),
        Optional<&Collider2D::SetSharedMaterial, T>("material",
                                                    "a material's name, or {friction 0..10, bounciness "
                                                    "0..1, name} (optional)"),
    };
}

template <typename T>
bool CheckPositiveSize(T& collider, const FieldReader& fields, LoadContext&) {
    if (!(collider.Size().x > 0 && collider.Size().y > 0)) {
        fields.Report("size", "must be positive in x and y");
    }
    return true;
}

}  // namespace eng
