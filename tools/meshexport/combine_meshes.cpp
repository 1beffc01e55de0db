/*
 * Appends the meshes one after another into a single vertex list and a single triangle list. A
 * first pass over the instances decides whether colours and texture coordinates are kept, because
 * then every vertex needs an entry, even from meshes without them. Each instance then adds its
 * transformed vertices, its attributes and its shifted indices.
 */
#include "tools/meshexport/combine_meshes.h"

#include <algorithm>

namespace rr {

eng::Mesh CombineMeshes(const std::vector<CombineInstance>& instances) {
    const auto hasColors = [](const CombineInstance& i) { return !i.mesh.colors.empty(); };
    const auto hasUvs = [](const CombineInstance& i) { return !i.mesh.uvs.empty(); };
    const bool keepColors = std::any_of(instances.begin(), instances.end(), hasColors);
    const bool keepUvs = std::any_of(instances.begin(), instances.end(), hasUvs);

    eng::Mesh combined;
    // Added even for no instances, so callers may read the first sub-mesh of any result.
    combined.subMeshes.emplace_back();
    std::vector<int>& triangles = combined.subMeshes.front();
    for (const CombineInstance& instance : instances) {
        const eng::Mesh& mesh = instance.mesh;
        // Taken before this mesh's vertices are added: after a mesh of 4 vertices, index 0 of the
        // next becomes 4.
        const int base = static_cast<int>(combined.vertices.size());
        for (const eng::Vec3& vertex : mesh.vertices) {
            combined.vertices.emplace_back(instance.transform * eng::Vec4(vertex, 1.0f));
        }
        if (keepColors) {
            // A list of the wrong length counts as absent, which keeps the combined list in step
            // with the vertices.
            const bool own = mesh.colors.size() == mesh.vertices.size();
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                combined.colors.push_back(own ? mesh.colors[i] : eng::Color::White());
            }
        }
        if (keepUvs) {
            const bool own = mesh.uvs.size() == mesh.vertices.size();
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                combined.uvs.push_back(own ? mesh.uvs[i] : eng::Vec2(0.0f, 0.0f));
            }
        }
        // A mirroring transform turns every triangle over; swapping two corners keeps its front facing out.
        const bool mirrored = glm::determinant(glm::mat3(instance.transform)) < 0.0f;
        for (const std::vector<int>& subMesh : mesh.subMeshes) {
            for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
                triangles.push_back(base + subMesh[i]);
                // With a scale of (-1, 1, 1) the determinant is -1, and triangle 0 1 2 is stored
                // as 0 2 1.
                triangles.push_back(base + subMesh[mirrored ? i + 2 : i + 1]);
                triangles.push_back(base + subMesh[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    return combined;
}

}  // namespace rr
