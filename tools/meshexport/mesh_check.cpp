/*
 * Looks for the first thing that would spoil the OBJ text and returns it as a message, leaving the
 * mesh untouched. The scale is tested first because the vertex test multiplies by it, and the
 * vertex count then serves as the limit for texture coordinates and triangle indices.
 */
#include "tools/meshexport/mesh_check.h"

#include <cmath>

namespace rr {
namespace {

bool Finite(const eng::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const eng::Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

std::string FindMeshProblem(const eng::SpriteRenderer& mf, float scale) {
    if (!std::isfinite(scale)) {
        return "the scale is not a finite number";
    }
    const eng::Mesh& mesh = mf.GetMesh();
    if (mesh.vertices.empty()) {
        return "no mesh to export";
    }
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Finite inputs can still overflow: 1e38 at scale 10 exceeds the float range and becomes
        // infinity.
        if (!Finite(mesh.vertices[i]) || !Finite(mesh.vertices[i] * scale)) {
            return "vertex " + std::to_string(i) + " is not a finite number once placed and scaled";
        }
    }
    // A mesh with no texture coordinates at all passes.
    if (!mesh.uvs.empty() && mesh.uvs.size() != mesh.vertices.size()) {
        return std::to_string(mesh.uvs.size()) + " texture coordinates for " +
               std::to_string(mesh.vertices.size()) + " vertices";
    }
    for (size_t i = 0; i < mesh.uvs.size(); ++i) {
        // The material's offset and scale are applied too, since they can push a finite coordinate
        // out of range.
        if (!Finite(mesh.uvs[i]) || !Finite(mf.UvOffset() + mf.UvScale() * mesh.uvs[i])) {
            return "texture coordinate " + std::to_string(i) + " is not a finite number";
        }
    }
    for (size_t m = 0; m < mesh.subMeshes.size(); ++m) {
        const std::vector<int>& triangles = mesh.subMeshes[m];
        // An empty sub-mesh passes; 7 indices leave a remainder of 1 and are refused.
        if (triangles.size() % 3 != 0) {
            return "sub-mesh " + std::to_string(m) + " has " + std::to_string(triangles.size()) +
                   " triangle indices, not a multiple of 3";
        }
        for (int index : triangles) {
            // Indices count from 0, so with 4 vertices 3 is the last valid one.
            if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) {
                return "sub-mesh " + std::to_string(m) + " refers to vertex " + std::to_string(index) +
                       " of " + std::to_string(mesh.vertices.size());
            }
        }
    }
    return "";
}

}  // namespace rr
