/*
 * Draws a mesh as world-space triangles. SetMesh flattens the sub-meshes into one checked index
 * list; Draw finds the texture by name, allocates vertices in the render system and fills them
 * with transformed positions, tinted colours and moved uvs. The lookup is repeated on each draw,
 * so a texture added or replaced later is picked up without touching the component.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/node.h"

namespace eng {

void SpriteRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    indices_.clear();
    const int count = static_cast<int>(mesh_.vertices.size());
    for (const auto& subMesh : mesh_.subMeshes) {
        // A trailing partial triangle is ignored: 7 indices give triangles at i = 0 and 3, then 6
        // + 2 < 7 fails.
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            // One index out of range drops its whole triangle, so the indices Draw passes on fit
            // the vertex count.
            if (subMesh[i] >= 0 && subMesh[i] < count && subMesh[i + 1] >= 0 && subMesh[i + 1] < count &&
                subMesh[i + 2] >= 0 && subMesh[i + 2] < count) {
                indices_.insert(indices_.end(), subMesh.begin() + static_cast<long>(i),
                                subMesh.begin() + static_cast<long>(i) + 3);
            }
        }
    }
}

void SpriteRenderer::SetTextureName(std::string name) {
    textureName_ = std::move(name);
    missingTextureLogged_ = false;
}

void SpriteRenderer::Draw(RenderSystem& system, const Mat4& world) {
    if (indices_.empty()) {
        return;
    }
    const Texture* texture = nullptr;
    if (!textureName_.empty()) {
        texture = system.Textures().Find(textureName_);
        if (!texture && !missingTextureLogged_) {
            missingTextureLogged_ = true;
            Log::Warning("render: " + GetNode().Path() + ": no texture \"" + textureName_ +
                         "\", drawn untextured");
        }
    }
    const size_t count = mesh_.vertices.size();
    // Colours and uvs are used only when there is exactly one per vertex, which keeps the reads at
    // `i` below in range; otherwise white and (0, 0) stand in.
    const bool hasColors = mesh_.colors.size() == count;
    const bool hasUvs = mesh_.uvs.size() == count;
    auto out = system.AllocateWorld(static_cast<int>(count), indices_, texture,
                                    SortingLayer(system, GetNode()), OrderInLayer());
    for (size_t i = 0; i < count; ++i) {
        WorldVertex& vertex = out[i];
        vertex.position = Vec3(world * Vec4(mesh_.vertices[i], 1));
        Color c = hasColors ? mesh_.colors[i] : Color::White();
        vertex.color = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
        // Scale comes before offset: a uv of 0.5 with scale 2 and offset 0.25 becomes 1.25.
        vertex.uv = (hasUvs ? mesh_.uvs[i] : Vec2(0, 0)) * uvScale_ + uvOffset_;
    }
}

}  // namespace eng
