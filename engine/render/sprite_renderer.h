#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace eng {

// A polygon mesh in the node's space with vertex colours, tinted by `color`, optionally textured by a
// texture of the render system's registry named `textureName` (uvs moved by the material's offset and
// scale). Every sub-mesh is drawn.
class SpriteRenderer : public Component, public Renderer {
  public:
    static std::span<const SceneField<SpriteRenderer>> SceneFields();

    const Mesh& GetMesh() const { return mesh_; }
    void SetMesh(Mesh mesh);
    // The triangles drawn: every sub-mesh's, those with an index outside the vertices left out.
    const std::vector<int>& Indices() const { return indices_; }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    const std::string& TextureName() const { return textureName_; }
    void SetTextureName(std::string name);
    const Vec2& UvOffset() const { return uvOffset_; }
    void SetUvOffset(const Vec2& offset) { uvOffset_ = offset; }
    const Vec2& UvScale() const { return uvScale_; }
    void SetUvScale(const Vec2& scale) { uvScale_ = scale; }

    void Draw(RenderSystem& system, const Mat4& world) override;

  private:
    Mesh mesh_;
    std::vector<int> indices_;  // every sub-mesh's triangles
    Color color_ = Color::White();
    std::string textureName_;
    bool missingTextureLogged_ = false;
    Vec2 uvOffset_{0, 0};
    Vec2 uvScale_{1, 1};
};

}  // namespace eng
