#pragma once

#include <span>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

// Triangles (indices in threes) covering a simple polygon given by its outline, either winding, by ear
// clipping. Empty when the outline has fewer than 3 points or is not a simple polygon.
std::vector<int> TriangulatePolygon(std::span<const Vec2> outline);

}  // namespace eng
