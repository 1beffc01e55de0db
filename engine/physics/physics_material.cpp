/*
 * Keeps materials in a map by name with shared ownership, so replacing an entry leaves users of
 * the earlier material unaffected.
 */
#include "engine/physics/physics_material.h"

namespace eng {

void PhysicsMaterials::Add(std::string name, std::shared_ptr<PhysicsMaterial2D> material) {
    materials_[std::move(name)] = std::move(material);
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterials::Find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace eng
