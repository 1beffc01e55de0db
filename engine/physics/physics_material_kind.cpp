/*
 * Turns a scene field into a shared physics material, either looked up by name or built from an
 * object with bounded values. The PhysicsWorld's registry does the sharing; with no engine or no
 * such service, a plain name cannot be resolved, while an object still gives a material of its
 * own.
 */
#include "engine/physics/physics_material_kind.h"

#include <string>

#include "engine/io/load_context.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

std::shared_ptr<PhysicsMaterial2D> ReadMaterial(const FieldReader& fields, std::string_view key,
                                                PhysicsWorld* world) {
    if (fields.Json().at(std::string(key)).is_string()) {
        const std::string name = fields.String(key);
        auto material = world ? world->Material(name) : nullptr;
        if (!material) {
            fields.Report(key, "unknown physics material '" + name + "'");
        }
        return material;
    }
    const std::optional<FieldReader> values = fields.Object(key);
    if (!values) {
        return nullptr;
    }
    const std::optional<std::string> name = values->OptionalString("name");
    // The first object of a name wins: after one named "ice" with friction 0.1, a second "ice"
    // with friction 0.9 yields the first material, and its own values are not read.
    if (name && world) {
        if (auto shared = world->Material(*name)) {
            return shared;
        }
    }
    // The fallbacks repeat PhysicsMaterial2D's own defaults, so keep the two in step.
    auto material = std::make_shared<PhysicsMaterial2D>(
        OptionalBoundedFloat(*values, "friction", PhysicsBounds::kFriction).value_or(0.4f),
        OptionalBoundedFloat(*values, "bounciness", PhysicsBounds::kBounciness).value_or(0));
    if (name && world) {
        world->Materials().Add(*name, material);
    }
    return material;
}

}  // namespace

std::optional<std::shared_ptr<PhysicsMaterial2D>> SceneKind<std::shared_ptr<PhysicsMaterial2D>>::Read(
    const FieldReader& fields, std::string_view key, LoadContext& context) {
    PhysicsWorld* world = context.GetEngine() ? context.GetEngine()->FindService<PhysicsWorld>() : nullptr;
    auto material = ReadMaterial(fields, key, world);
    if (!material) {
        return std::nullopt;
    }
    return material;
}

}  // namespace eng
