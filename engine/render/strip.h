#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/render_system.h"

namespace eng {

// Fills `vertices` and `indices` (cleared first, capacity kept) with a ribbon along `points`, widened in
// the xy-plane by `widths` and coloured by `colors` (one each per point). Corners use the mean of the two
// segments' normals.
void BuildStrip(std::span<const Vec3> points, std::span<const float> widths, std::span<const Color> colors,
                std::vector<WorldVertex>& vertices, std::vector<int>& indices);

}  // namespace eng
