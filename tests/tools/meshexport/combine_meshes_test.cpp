/*
 * Pins down how CombineMeshes merges placed meshes into one, using tiny meshes whose results can
 * be worked out by hand. Vertices follow one another in instance order, and the checks read the
 * combined arrays by that order. The cases cover index offsets, transforms, winding under a
 * mirror, default colours and uvs, and leftover indices.
 */
#include "tools/meshexport/combine_meshes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace rr {
namespace {

eng::Mesh Triangle(float x) {
    eng::Mesh mesh;
    mesh.vertices = {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}};
    mesh.subMeshes = {{0, 1, 2}};
    return mesh;
}

TEST(CombineMeshes, EveryInstanceInOneSubMeshWithItsIndicesMoved) {
    eng::Mesh twoParts;
    twoParts.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    twoParts.subMeshes = {{0, 1, 2}, {1, 3, 2}};
    const eng::Mesh combined = CombineMeshes({{Triangle(0), eng::Mat4(1.0f)}, {twoParts, eng::Mat4(1.0f)}});

    ASSERT_EQ(combined.subMeshes.size(), 1u);
    // The triangle takes vertices 0 to 2, so the second mesh's indices all grow by 3: {0, 1, 2}
    // becomes 3, 4, 5 and {1, 3, 2} becomes 4, 6, 5.
    EXPECT_EQ(combined.subMeshes[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 6, 5}));
    EXPECT_EQ(combined.vertices.size(), 7u);
}

TEST(CombineMeshes, VerticesMovedByTheirTransform) {
    // The scale applies before the move: x = 1 becomes 1 * 2 + 10 = 12, and y = 1 becomes 1 * 3 +
    // 20 = 23.
    const eng::Mat4 moved = glm::scale(glm::translate(eng::Mat4(1.0f), {10, 20, 30}), {2, 3, 1});
    const eng::Mesh combined = CombineMeshes({{Triangle(1), moved}});
    ASSERT_EQ(combined.vertices.size(), 3u);
    EXPECT_EQ(combined.vertices[0], eng::Vec3(12, 20, 30));
    EXPECT_EQ(combined.vertices[1], eng::Vec3(14, 20, 30));
    EXPECT_EQ(combined.vertices[2], eng::Vec3(12, 23, 30));
}

TEST(CombineMeshes, MirroredInstanceKeepsItsFacesTurnedOut) {
    const eng::Mat4 mirror = glm::scale(eng::Mat4(1.0f), {-1, 1, 1});
    const eng::Mesh combined = CombineMeshes({{Triangle(0), mirror}});
    // Mirroring one axis reverses the winding, so two corners are swapped to undo it.
    EXPECT_EQ(combined.subMeshes[0], (std::vector<int>{0, 2, 1}));
}

TEST(CombineMeshes, MissingColoursAndUvsFilledWhenAnotherInstanceHasThem) {
    eng::Mesh painted = Triangle(0);
    painted.colors.assign(3, eng::Color{1, 0, 0, 1});
    painted.uvs = {{0.5f, 0.5f}, {1, 0}, {0, 1}};
    const eng::Mesh combined = CombineMeshes({{Triangle(5), eng::Mat4(1.0f)}, {painted, eng::Mat4(1.0f)}});

    ASSERT_EQ(combined.colors.size(), 6u);
    ASSERT_EQ(combined.uvs.size(), 6u);
    // The bare triangle comes first, so entries 0 to 2 are the filled ones and 3 onwards are the
    // painted mesh's own.
    EXPECT_EQ(combined.colors[0], eng::Color::White());
    EXPECT_EQ(combined.colors[3], (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(combined.uvs[0], eng::Vec2(0, 0));
    EXPECT_EQ(combined.uvs[3], eng::Vec2(0.5f, 0.5f));
}

TEST(CombineMeshes, NoColoursOrUvsWhenNoInstanceHasThem) {
    const eng::Mesh combined = CombineMeshes({{Triangle(0), eng::Mat4(1.0f)}});
    EXPECT_TRUE(combined.colors.empty());
    EXPECT_TRUE(combined.uvs.empty());
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A sub-mesh whose index count is not a multiple of three combines to its whole triangles only.
TEST(CombineMeshes, SpareIndicesAfterTheLastWholeTriangleAreDropped) {
    // Four and five indices leave one and two spare; kept, the first case would add a seventh
    // index, 0 + 3 = 3.
    for (const std::vector<int>& indices : {std::vector<int>{0, 1, 2, 0}, std::vector<int>{0, 1, 2, 2, 1}}) {
        SCOPED_TRACE(indices.size());
        eng::Mesh mesh = Triangle(0);
        mesh.subMeshes = {indices};
        const eng::Mesh combined = CombineMeshes({{Triangle(5), eng::Mat4(1.0f)}, {mesh, eng::Mat4(1.0f)}});
        ASSERT_EQ(combined.subMeshes.size(), 1u);
        EXPECT_EQ(combined.subMeshes[0], (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

}  // namespace
}  // namespace rr
