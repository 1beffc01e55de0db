#pragma once

#include <memory>

#include "engine/io/scene_kind.h"
#include "engine/physics/physics_material.h"

namespace eng {

// A physics material: the name of one in the PhysicsWorld's registry, or an object {"friction",
// "bounciness"} that may carry a "name": the first object of a name registers it, later mentions of that
// name share it.
template <>
struct SceneKind<std::shared_ptr<PhysicsMaterial2D>> {
    static constexpr std::string_view kName = "material";
    static constexpr std::string_view kExpected = "material";
    static std::optional<std::shared_ptr<PhysicsMaterial2D>> Read(const FieldReader& fields,
                                                                  std::string_view key, LoadContext& context);
};

}  // namespace eng
