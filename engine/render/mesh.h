#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"

namespace eng {

// Plain mesh data: positions, optional per-vertex colours and uvs (empty, or one per vertex), and
// sub-meshes, each a list of triangle indices into the vertices.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::vector<int>> subMeshes;
};

}  // namespace eng
