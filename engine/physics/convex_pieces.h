#pragma once

#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

// Splits a simple polygon (either winding) into convex, counter-clockwise pieces of at most
// `maxVertices` corners each, as Box2D's polygons need. Returns false with `problem` set when the
// outline cannot be split: fewer than 3 corners, no area, or edges that cross.
bool SplitIntoConvexPieces(const std::vector<Vec2>& outline, int maxVertices,
                           std::vector<std::vector<Vec2>>& pieces, std::string& problem);

}  // namespace eng
