/*
 * Calls FindMeshProblem on sprites built in memory and compares its text exactly. The table starts
 * from a valid square, makes one change per case and puts the mesh on a fresh node, so a reported
 * problem can come from that change alone. The second test keeps one mesh and varies the export
 * scale and the sprite's uv scale and offset, which can push finite input past the range of a
 * float.
 */
#include "tools/meshexport/mesh_check.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/node.h"

namespace rr {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A square of two triangles with one texture coordinate per corner: nothing wrong with it.
eng::Mesh Square() {
    eng::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Indices 0 to 3 are valid; the six entries make two triangles, and the cases below alter the
    // first or last of them.
    mesh.subMeshes = {{0, 1, 2, 0, 2, 3}};
    return mesh;
}

// Every problem at the first and last place it can be, and the values just inside the limits.
TEST(MeshCheck, NamesTheFirstProblemAndWhereItIs) {
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(eng::Mesh&);
        std::string problem;
    } cases[] = {
        {"nothing", [](eng::Mesh&) {}, ""},
        {"the first vertex", [](eng::Mesh& m) { m.vertices[0].z = kInfinity; },
         "vertex 0 is not a finite number once placed and scaled"},
        {"the last vertex", [](eng::Mesh& m) { m.vertices[3].y = std::nanf(""); },
         "vertex 3 is not a finite number once placed and scaled"},
        {"no texture coordinates", [](eng::Mesh& m) { m.uvs.clear(); }, ""},
        {"one texture coordinate short", [](eng::Mesh& m) { m.uvs.pop_back(); },
         "3 texture coordinates for 4 vertices"},
        {"one texture coordinate too many",
         [](eng::Mesh& m) {
             m.uvs.push_back({0, 0});
         },
         "5 texture coordinates for 4 vertices"},
        {"the first texture coordinate", [](eng::Mesh& m) { m.uvs[0].x = -kInfinity; },
         "texture coordinate 0 is not a finite number"},
        {"the last texture coordinate", [](eng::Mesh& m) { m.uvs[3].y = kInfinity; },
         "texture coordinate 3 is not a finite number"},
        {"indices not in threes", [](eng::Mesh& m) { m.subMeshes[0].pop_back(); },
         "sub-mesh 0 has 5 triangle indices, not a multiple of 3"},
        {"the last vertex's index", [](eng::Mesh& m) { m.subMeshes[0][5] = 3; }, ""},
        {"an index one past the vertices", [](eng::Mesh& m) { m.subMeshes[0][5] = 4; },
         "sub-mesh 0 refers to vertex 4 of 4"},
        {"a negative index", [](eng::Mesh& m) { m.subMeshes[0][0] = -1; },
         "sub-mesh 0 refers to vertex -1 of 4"},
        {"a bad index in the second sub-mesh",
         [](eng::Mesh& m) {
             m.subMeshes.push_back({0, 1, 7});
         },
         "sub-mesh 1 refers to vertex 7 of 4"},
        {"no vertices", [](eng::Mesh& m) { m = eng::Mesh{}; }, "no mesh to export"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node node("Piece");
        auto& sprite = node.AddComponent<eng::SpriteRenderer>();
        eng::Mesh mesh = Square();
        c.change(mesh);
        sprite.SetMesh(mesh);
        // The check returns an empty text when it finds nothing wrong, which is what the harmless
        // changes expect.
        EXPECT_EQ(FindMeshProblem(sprite, 1), c.problem);
    }
}

// The scale and the material's tiling count: a finite mesh can still overflow once placed.
TEST(MeshCheck, ScaleAndTilingThatOverflowAreProblemsToo) {
    eng::Node node("Piece");
    auto& sprite = node.AddComponent<eng::SpriteRenderer>();
    eng::Mesh mesh = Square();
    // 3e38 still fits a float, whose largest value is near 3.4e38, but doubling it gives 6e38 and
    // overflows.
    mesh.vertices[2] = {3e38f, 1, 0};
    mesh.uvs[1] = {3e38f, 0};
    sprite.SetMesh(mesh);
    EXPECT_EQ(FindMeshProblem(sprite, 1), "");
    // The vertex is named although the mesh itself is unchanged: 3e38 * 2 is what cannot be
    // written.
    EXPECT_EQ(FindMeshProblem(sprite, 2), "vertex 2 is not a finite number once placed and scaled");
    EXPECT_EQ(FindMeshProblem(sprite, kInfinity), "the scale is not a finite number");
    // Back at an export scale of 1 the vertex fits again, and the tiling now takes uv 1 to 6e38.
    sprite.SetUvScale({2, 1});
    EXPECT_EQ(FindMeshProblem(sprite, 1), "texture coordinate 1 is not a finite number");
    // Tiling is reset first, so the overflow that follows comes from the offset: 3e38 + 3e38.
    sprite.SetUvScale({1, 1});
    sprite.SetUvOffset({3e38f, 0});
    EXPECT_EQ(FindMeshProblem(sprite, 1), "texture coordinate 1 is not a finite number");
}

}  // namespace
}  // namespace rr
