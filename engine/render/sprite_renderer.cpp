/*
 * Turns a mesh into one flat list of valid triangles, and on each draw writes its vertices, moved
 * to world space and tinted, into room given by the render system. SetMesh does the filtering
 * once, so Draw can hand over the stored indices as they are. The scene field table sends the mesh
 * keys through ReadMesh, which builds the whole mesh before passing it to SetMesh, while the tint,
 * texture and uv keys go straight to their setters.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer_fields.h"
#include "engine/render/triangulate.h"
#include "engine/scene/node.h"

namespace eng {

// Flattens the sub-meshes into indices_ while mesh_ keeps them unfiltered. With 4 vertices, the
// triangle 0, 2, 4 is left out because 4 is past the last vertex.
void SpriteRenderer::SetMesh(Mesh mesh) {
    mesh_ = std::move(mesh);
    indices_.clear();
    const int count = static_cast<int>(mesh_.vertices.size());
    for (const auto& subMesh : mesh_.subMeshes) {
        // Adding 2 to i, rather than subtracting from the unsigned size, keeps short lists from
        // wrapping round. A list of 7 indices gives the triangles at 0 and 3, and the seventh
        // index is ignored.
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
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
    // A new name earns its own warning if it is missing too.
    missingTextureLogged_ = false;
}

void SpriteRenderer::Draw(RenderSystem& system, const Mat4& world) {
    if (indices_.empty()) {
        return;
    }
    const Texture* texture = nullptr;
    if (!textureName_.empty()) {
        // Looked up on each draw, so a texture added to the registry later is picked up without
        // setting the name again.
        texture = system.Textures().Find(textureName_);
        if (!texture && !missingTextureLogged_) {
            missingTextureLogged_ = true;
            Log::Warning("render: " + GetNode().Path() + ": no texture \"" + textureName_ +
                         "\", drawn untextured");
        }
    }
    const size_t count = mesh_.vertices.size();
    // Colours and uvs count only when there is exactly one per vertex, which keeps the indexing
    // below in range. Otherwise the vertices are white, or have uv (0, 0) before the offset.
    const bool hasColors = mesh_.colors.size() == count;
    const bool hasUvs = mesh_.uvs.size() == count;
    auto out = system.AllocateWorld(static_cast<int>(count), indices_, texture,
                                    SortingLayer(system, GetNode()), OrderInLayer());
    for (size_t i = 0; i < count; ++i) {
        // Vertices keep the mesh's order, because indices_ refers to them by position.
        WorldVertex& vertex = out[i];
        vertex.position = Vec3(world * Vec4(mesh_.vertices[i], 1));
        Color c = hasColors ? mesh_.colors[i] : Color::White();
        // The tint multiplies alpha as well: a vertex alpha of 0.5 under a tint alpha of 0.5 gives
        // 0.25.
        vertex.color = {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
        // Scale comes before offset: uv (0.5, 1) with scale (2, 2) and offset (0.25, 0) becomes
        // (1.25, 2).
        vertex.uv = (hasUvs ? mesh_.uvs[i] : Vec2(0, 0)) * uvScale_ + uvOffset_;
    }
}

namespace {

// The mesh: an outline "points" to triangulate, or "vertices" with "triangles"; optional per-vertex
// "colors" and "uvs" (one per vertex).
void ReadMesh(SpriteRenderer& sprite, const FieldReader& fields, LoadContext& context) {
    using Points = SceneKind<std::vector<Vec3>>;
    const auto points = [&](std::string_view key) {
        if (!fields.Has(key)) {
            fields.Report(key, "missing list of [x, y] points");
            return std::vector<Vec3>{};
        }
        return Points::Read(fields, key, context).value_or(std::vector<Vec3>{});
    };
    Mesh mesh;
    // An outline wins over explicit triangles: when "points" is there, "vertices" and "triangles"
    // are not read.
    if (fields.Has("points")) {
        mesh.vertices = points("points");
        std::vector<Vec2> outline;
        for (const Vec3& p : mesh.vertices) {
            outline.emplace_back(p.x, p.y);
        }
        // The outline drops z but keeps the order of the vertices, so the triangulation's indices
        // fit mesh.vertices unchanged.
        mesh.subMeshes.push_back(TriangulatePolygon(outline));
        if (!mesh.vertices.empty() && mesh.subMeshes[0].empty()) {
            fields.Report("points", "the outline is not a simple polygon");
        }
    } else {
        mesh.vertices = points("vertices");
        std::vector<int> triangles = fields.IntList("triangles");
        // With 4 vertices, the indices 0, 1, 2, 3 fail for not being in threes, and 0, 1, 4 for
        // the 4. An empty list passes and draws nothing.
        if (triangles.size() % 3 != 0 || std::any_of(triangles.begin(), triangles.end(), [&](int i) {
                return i < 0 || i >= static_cast<int>(mesh.vertices.size());
            })) {
            fields.Report("triangles", "must be vertex indices in threes");
        }
        mesh.subMeshes.push_back(std::move(triangles));
    }
    if (fields.Has("colors")) {
        mesh.colors = fields.ColorList("colors");
        if (mesh.colors.size() != mesh.vertices.size()) {
            fields.Report("colors", "needs one colour per vertex");
        }
    }
    if (fields.Has("uvs")) {
        // Uvs are read as points, and their z is dropped.
        for (const Vec3& uv : points("uvs")) {
            mesh.uvs.emplace_back(uv.x, uv.y);
        }
        if (mesh.uvs.size() != mesh.vertices.size()) {
            fields.Report("uvs", "needs one uv per vertex");
        }
    }
    sprite.SetMesh(std::move(mesh));
}

// Read with the mesh, before it.
void ReadWithMesh(SpriteRenderer&, const FieldReader&, LoadContext&) {}

}  // namespace

// ReadMesh sits on the "points" entry but reads the other mesh keys too, so their own entries do
// nothing. The table is static, so the returned span outlives the call.
std::span<const SceneField<SpriteRenderer>> SpriteRenderer::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        std::array{
            Custom<&ReadMesh>("points", "list of points",
                              "an outline to fill, in place of vertices and triangles"),
            Custom<&ReadWithMesh>("vertices", "list of points", "the mesh's vertices, with triangles"),
            Custom<&ReadWithMesh>("triangles", "list of ints", "vertex indices, in threes"),
            Custom<&ReadWithMesh>("colors", "list of colours", "one colour per vertex (optional)"),
            Custom<&ReadWithMesh>("uvs", "list of points", "one texture point per vertex (optional)"),
            Optional<&SpriteRenderer::SetColor>("color", "tint (optional)"),
            Optional<&SpriteRenderer::SetTextureName>("texture", "the texture's name (optional)"),
            Optional<&SpriteRenderer::SetUvOffset>("uvOffset", "shift of the texture (optional)"),
            Optional<&SpriteRenderer::SetUvScale>("uvScale", "scale of the texture (optional)"),
        },
        SortingFields<SpriteRenderer>());
    return kFields;
}

}  // namespace eng
