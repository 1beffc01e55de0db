/*
 * Keeps one loader per type name in an ordered map, so registering a name again replaces its
 * loader and the listed types come out sorted.
 */
#include "engine/io/component_registry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string type, ComponentLoader loader) {
    loaders_[std::move(type)] = std::move(loader);
}

const ComponentLoader* ComponentRegistry::Find(std::string_view type) const {
    const auto it = loaders_.find(type);
    // The pointer leads into the map and stays valid while other types are registered.
    return it == loaders_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Types() const {
    std::vector<std::string> types;
    types.reserve(loaders_.size());
    for (const auto& entry : loaders_) {
        types.push_back(entry.first);
    }
    return types;
}

}  // namespace eng
