#pragma once

#include <array>

#include "engine/io/scene_fields.h"
#include "engine/render/renderer.h"

namespace eng {

// The sorting fields every renderer has, declared once for each renderer type.
template <typename T>
constexpr std::array<SceneField<T>, 2> SortingFields() {
    return {
        Optional<&Renderer::SetSortingLayerName, T>("sortingLayer",
                                                    "the sorting layer's name, default "
                                                    "\"Default\" (optional)"),
        Optional<&Renderer::SetOrderInLayer, T>("orderInLayer",
                                                "order within the layer, default 0 (optional)"),
    };
}

}  // namespace eng
