#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/math.h"

namespace rr {

// One mesh to combine, placed by `transform`.
struct CombineInstance {
    eng::Mesh mesh;
    eng::Mat4 transform{1.0f};
};

// The instances' meshes in one mesh, each moved by its transform, every sub-mesh of every instance merged
// into a single sub-mesh. Colours and texture coordinates are kept when any instance has them; an
// instance without them gets white and (0, 0).
eng::Mesh CombineMeshes(const std::vector<CombineInstance>& instances);

}  // namespace rr
