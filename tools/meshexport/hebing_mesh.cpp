/*
 * Gathers the sprites below an object into one mesh and turns a sprite's mesh into OBJ text.
 * Merging leaves its result on the object's own sprite, which the static writers then take as
 * input; they also accept meshes with several sub-meshes. The text is built completely in memory
 * before the file is opened.
 */
#include "tools/meshexport/hebing_mesh.h"

#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/output_file.h"
#include "engine/scene/node.h"
#include "tools/meshexport/combine_meshes.h"
#include "tools/meshexport/obj_numbers.h"

namespace rr {
namespace {

// Indexed by sub-mesh number.
const char* const kMaterialNames[] = {"Material_design", "Material_logo"};

}  // namespace

eng::SpriteRenderer& HebingMesh::MergeMeshes() {
    std::vector<eng::SpriteRenderer*> filters;
    // Runs before a sprite is added below, so a newly added empty one is not among the sources.
    GetNode().GetComponentsInChildren(filters);
    std::vector<CombineInstance> instances;
    instances.reserve(filters.size());
    for (eng::SpriteRenderer* filter : filters) {
        // The mesh is copied, so replacing this object's own mesh later doesn't disturb the
        // sources.
        instances.push_back({filter->GetMesh(), filter->GetNode().WorldMatrix()});
        filter->GetNode().SetActive(false);
    }
    auto* merged = GetNode().GetComponent<eng::SpriteRenderer>();
    if (!merged) {
        merged = &GetNode().AddComponent<eng::SpriteRenderer>();
    }
    merged->SetMesh(CombineMeshes(instances));
    // This object's own sprite may have been among those hidden in the loop.
    GetNode().SetActive(true);
    return *merged;
}

void HebingMesh::MeshToFile(const eng::SpriteRenderer& mf, const std::string& filename, float scale) {
    if (const std::string problem = eng::WriteOutputFile(filename, MeshToString(mf, scale));
        !problem.empty()) {
        throw std::runtime_error(problem);
    }
    eng::Log::Info("Savefile");
}

std::string HebingMesh::MeshToString(const eng::SpriteRenderer& mf, float scale) {
    const eng::Mesh& mesh = mf.GetMesh();
    const eng::Vec2& offset = mf.UvOffset();
    const eng::Vec2& tiling = mf.UvScale();

    std::string text;
    // A size estimate to save reallocations: 100 vertices with 100 texture coordinates reserve 64
    // + 4000 + 2800 bytes. Longer text still fits, as the string grows.
    text.reserve(64 + mesh.vertices.size() * 40 + mesh.uvs.size() * 28);
    text += "mtllib design.mtl\n";
    text += "g " + mf.GetNode().Name() + "\n";
    for (const eng::Vec3& v : mesh.vertices) {
        text += "v ";
        // y and z trade places: (1, 2, 3) at scale 2 becomes "v 2 6 4".
        AppendObjFloat(text, v.x * scale);
        text += ' ';
        AppendObjFloat(text, v.z * scale);
        text += ' ';
        AppendObjFloat(text, v.y * scale);
        text += '\n';
    }
    text += '\n';

    // Vertices drawn by the second sub-mesh (the logo) keep their stored texture coordinates.
    std::vector<bool> raw(mesh.uvs.size(), false);
    if (mesh.subMeshes.size() > 1) {
        for (int index : mesh.subMeshes[1]) {
            // Indices outside the texture coordinates are skipped, which also covers a mesh that
            // has none.
            if (index >= 0 && static_cast<size_t>(index) < raw.size()) {
                raw[static_cast<size_t>(index)] = true;
            }
        }
    }
    for (size_t k = 0; k < mesh.uvs.size(); ++k) {
        const eng::Vec2& uv = mesh.uvs[k];
        text += "vt ";
        // With offset 0.5 and tiling 2, a stored 0.25 becomes 1, while a raw vertex keeps 0.25. A
        // vertex used by both sub-meshes has one line and stays raw for both.
        AppendObjFloat(text, raw[k] ? uv.x : offset.x + tiling.x * uv.x);
        text += ' ';
        AppendObjFloat(text, raw[k] ? uv.y : offset.y + tiling.y * uv.y);
        text += '\n';
    }

    for (size_t m = 0; m < mesh.subMeshes.size(); ++m) {
        text += '\n';
        // Sub-meshes past the named ones get no material line.
        if (m < std::size(kMaterialNames)) {
            text += "usemtl ";
            text += kMaterialNames[m];
            text += '\n';
        }
        const std::vector<int>& triangles = mesh.subMeshes[m];
        // Leftover indices that don't fill a triangle are dropped: 7 indices give 2 faces. Adding
        // to `i` instead of subtracting from the size avoids unsigned wraparound on an empty list.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            text += 'f';
            for (size_t corner = 0; corner < 3; ++corner) {
                // OBJ counts from 1, so triangle 0, 1, 2 becomes "f 1/1 2/2 3/3". Widening first
                // keeps the addition from overflowing an int.
                const long long number = static_cast<long long>(triangles[i + corner]) + 1;
                text += ' ';
                AppendObjInt(text, number);
                text += '/';
                AppendObjInt(text, number);
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace rr
