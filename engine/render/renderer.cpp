/*
 * Turns a component's sorting layer name into the index a draw needs, with "Default" standing in
 * for an unknown name.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/node.h"

namespace eng {

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // A newly set name gets a warning of its own, even if the previous one was already reported.
    unknownLogged_ = false;
}

int Renderer::SortingLayer(const RenderSystem& system, const Node& node) {
    int index = system.SortingLayerIndex(sortingLayerName_);
    if (index >= 0) {
        return index;
    }
    if (!unknownLogged_) {
        unknownLogged_ = true;
        Log::Warning("render: " + node.Path() + ": unknown sorting layer \"" + sortingLayerName_ +
                     "\", drawn in \"Default\"");
    }
    return system.SortingLayerIndex("Default");
}

}  // namespace eng
