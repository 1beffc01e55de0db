/*
 * Checks the OBJ text made from a sprite, the merging of a hierarchy's sprites into one, and the
 * writing of the text to a file. The MeshToString tests compare exact lines for axis order, scale,
 * texture tiling and materials. The MergeMeshes tests build a small tree whose nodes are moved,
 * scaled or hidden, and check where the vertices land and which nodes stay visible. One of them
 * passes a merge on to MeshToString, since merging decides which materials the text can name. The
 * MeshToFile tests cover replacing a file and failing to write one.
 */
#include "tools/meshexport/hebing_mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace rr {
namespace {

// Empty lines in the middle are kept, which the sub-mesh test relies on, but the final newline
// adds no empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The search is held to position 0, so it tests only the start of the line. A prefix with its
// space, such as "v ", keeps "vt" lines out.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(text)) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// A sprite on its own node, ready for MeshToString.
struct SpriteFixture {
    eng::Node node{"Piece"};
    // Must stay below node, which its initializer uses: members are initialized in the order they
    // are declared.
    eng::SpriteRenderer& sprite = node.AddComponent<eng::SpriteRenderer>();

    void SetMesh(std::vector<eng::Vec3> vertices, std::vector<std::vector<int>> subMeshes,
                 std::vector<eng::Vec2> uvs = {}) {
        eng::Mesh mesh;
        mesh.vertices = std::move(vertices);
        mesh.subMeshes = std::move(subMeshes);
        mesh.uvs = std::move(uvs);
        sprite.SetMesh(std::move(mesh));
    }
};

// Each line holds x, z, y times the scale: (1.5, -2, 4) at 0.5 gives 0.75, 2, -1.
TEST(MeshToString, VertexAxesSwappedAndScaled) {
    const struct {
        eng::Vec3 vertex;
        float scale;
        const char* line;
    } cases[] = {
        {{1, 2, 3}, 1.0f, "v 1 3 2"},
        {{1, 2, 3}, 2.0f, "v 2 6 4"},
        {{-0.5f, 0.25f, 0}, 1.0f, "v -0.5 0 0.25"},
        {{1.5f, -2, 4}, 0.5f, "v 0.75 2 -1"},
    };
    for (const auto& c : cases) {
        SpriteFixture f;
        f.SetMesh({c.vertex}, {{}});
        EXPECT_EQ(LinesStartingWith(HebingMesh::MeshToString(f.sprite, c.scale), "v "),
                  std::vector<std::string>{c.line});
    }
}

// Pins down the order of the blocks and the empty lines between them. The mesh's 0-based indices
// come out 1-based, and each corner gives the same number for position and uv.
TEST(MeshToString, WholeTextOfOneTexturedTriangle) {
    SpriteFixture f;
    f.SetMesh({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{0, 1, 2}}, {{0, 0}, {1, 0}, {0.5f, 1}});
    EXPECT_EQ(HebingMesh::MeshToString(f.sprite, 1.0f),
              "mtllib design.mtl\n"
              "g Piece\n"
              "v 1 3 2\n"
              "v 4 6 5\n"
              "v 7 9 8\n"
              "\n"
              "vt 0 0\n"
              "vt 1 0\n"
              "vt 0.5 1\n"
              "\n"
              "usemtl Material_design\n"
              "f 1/1 2/2 3/3\n");
}

TEST(MeshToString, OneSubMeshTakesTheMaterialTilingEverywhere) {
    SpriteFixture f;
    f.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {{0, 0}, {1, 0}, {0.5f, 1}});
    f.sprite.SetUvOffset({0.25f, -1});
    f.sprite.SetUvScale({2, 0.5f});
    const std::string text = HebingMesh::MeshToString(f.sprite, 1.0f);
    // Each uv is multiplied by the scale, then the offset is added: (0.5, 1) becomes 0.5 * 2 +
    // 0.25 = 1.25 and 1 * 0.5 - 1 = -0.5.
    EXPECT_EQ(LinesStartingWith(text, "vt "),
              (std::vector<std::string>{"vt 0.25 -1", "vt 2.25 -1", "vt 1.25 -0.5"}));
    EXPECT_EQ(LinesStartingWith(text, "usemtl "), std::vector<std::string>{"usemtl Material_design"});
}

// Vertices 1 and 2 belong to both sub-meshes, and the second one wins: they keep their stored uvs.
// Only vertex 0, used by the first alone, gets the offset and goes from 0.1 to 1.1.
TEST(MeshToString, VerticesOfTheSecondSubMeshKeepTheirStoredUvs) {
    SpriteFixture f;
    f.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}},
              {{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, {0.4f, 0.4f}});
    f.sprite.SetUvOffset({1, 1});
    const std::string text = HebingMesh::MeshToString(f.sprite, 1.0f);
    EXPECT_EQ(LinesStartingWith(text, "vt "),
              (std::vector<std::string>{"vt 1.1 1.1", "vt 0.2 0.2", "vt 0.3 0.3", "vt 0.4 0.4"}));
}

// The third sub-mesh starts with an empty line but no "usemtl", so in OBJ terms its faces stay
// under the material named last.
TEST(MeshToString, ThreeSubMeshesShareOneVertexListAndOnlyTwoHaveMaterials) {
    SpriteFixture f;
    f.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 3, 2}, {0, 3, 2}});
    const std::vector<std::string> lines = Lines(HebingMesh::MeshToString(f.sprite, 1.0f));
    // After the two header lines, the four vertices and the empty line (there are no uvs).
    const std::vector<std::string> faces(lines.begin() + 7, lines.end());
    EXPECT_EQ(faces,
              (std::vector<std::string>{"", "usemtl Material_design", "f 1/1 2/2 3/3", "",
                                        "usemtl Material_logo", "f 2/2 4/4 3/3", "", "f 1/1 4/4 3/3"}));
}

TEST(MeshToString, NoUvsGiveNoTextureLinesButFacesStillReferToThem) {
    SpriteFixture f;
    f.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    const std::string text = HebingMesh::MeshToString(f.sprite, 1.0f);
    EXPECT_TRUE(LinesStartingWith(text, "vt").empty());
    EXPECT_EQ(LinesStartingWith(text, "f "), std::vector<std::string>{"f 1/1 2/2 3/3"});
}

// With three uvs, -1 and 7 point at nothing and are passed over. Index 2 is valid, so that vertex
// keeps (0, 1) while the other two are moved by the offset.
TEST(MeshToString, SecondSubMeshIndicesOutsideTheUvsAreIgnored) {
    SpriteFixture f;
    f.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {-1, 7, 2}}, {{0, 0}, {1, 0}, {0, 1}});
    f.sprite.SetUvOffset({1, 0});
    EXPECT_EQ(LinesStartingWith(HebingMesh::MeshToString(f.sprite, 1.0f), "vt "),
              (std::vector<std::string>{"vt 1 0", "vt 2 0", "vt 0 1"}));
}

// A piece with its sprites spread over a small hierarchy.
class MergeMeshesTest : public ::testing::Test {
  protected:
    // Split into two sub-meshes on purpose, so that a merge has something to fold into one.
    static eng::Mesh Square(float size) {
        eng::Mesh mesh;
        mesh.vertices = {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}};
        mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh.subMeshes = {{0, 1, 2}, {0, 2, 3}};
        return mesh;
    }

    // Puts body at (101, 2, 3) in the world. Flag sits at the same place with doubled size, and
    // hidden carries a larger square that must not show up in a merge.
    MergeMeshesTest() {
        root.SetLocalPosition({100, 0, 0});
        body.SetLocalPosition({1, 2, 3});
        body.AddComponent<eng::SpriteRenderer>().SetMesh(Square(1));
        flag.SetLocalScale({2, 2, 2});
        flag.AddComponent<eng::SpriteRenderer>().SetMesh(Square(1));
        hidden.AddComponent<eng::SpriteRenderer>().SetMesh(Square(5));
        hidden.SetActive(false);
    }

    eng::Node root{"Road"};
    eng::Node& body = root.CreateChild("Body");
    eng::Node& flag = body.CreateChild("Flag");
    eng::Node& hidden = root.CreateChild("Hidden");
    HebingMesh& tool = root.AddComponent<HebingMesh>();
};

TEST_F(MergeMeshesTest, ActiveSpritesInWorldCoordinatesAsOneSubMesh) {
    const eng::SpriteRenderer& merged = tool.MergeMeshes();
    const eng::Mesh& mesh = merged.GetMesh();

    EXPECT_EQ(&merged.GetNode(), &root);
    ASSERT_EQ(mesh.subMeshes.size(), 1u);
    // Two visible squares of six indices each; the hidden square would make it 18.
    EXPECT_EQ(mesh.subMeshes[0].size(), 12u);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0], eng::Vec3(101, 2, 3));
    // The third corner of flag's square: (1, 1, 0) doubled is (2, 2, 0), and body's place (101, 2,
    // 3) is added.
    EXPECT_EQ(mesh.vertices[6], eng::Vec3(103, 4, 3));
    EXPECT_EQ(mesh.uvs.size(), 8u);
}

TEST_F(MergeMeshesTest, MergedPiecesHiddenAndTheObjectShown) {
    tool.MergeMeshes();
    EXPECT_FALSE(body.ActiveSelf());
    // Flag is switched off itself, not merely hidden through its parent.
    EXPECT_FALSE(flag.ActiveSelf());
    EXPECT_TRUE(root.ActiveInHierarchy());
}

// The squares have two sub-meshes each, and a second sub-mesh is what brings in the logo material.
// After the merge there is only one.
TEST_F(MergeMeshesTest, ExportOfTheMergeNeverNamesTheLogoMaterial) {
    const std::string text = HebingMesh::MeshToString(tool.MergeMeshes(), 1.0f);
    EXPECT_EQ(LinesStartingWith(text, "usemtl "), std::vector<std::string>{"usemtl Material_design"});
    EXPECT_EQ(LinesStartingWith(text, "g "), std::vector<std::string>{"g Road"});
}

// A sprite already on the object is reused for the result, so its uv offset still applies to the
// export. Its own square is merged as well, and first: vertex 1 is (1, 0, 0) moved by the root's
// 100. The root stays active although its sprite was among those merged.
TEST_F(MergeMeshesTest, OwnSpriteIsMergedAndKeepsItsMaterial) {
    auto& own = root.AddComponent<eng::SpriteRenderer>();
    own.SetMesh(Square(1));
    own.SetUvOffset({0.5f, 0});

    const eng::SpriteRenderer& merged = tool.MergeMeshes();
    EXPECT_EQ(&merged, &own);
    EXPECT_EQ(merged.GetMesh().vertices.size(), 12u);
    EXPECT_EQ(merged.GetMesh().vertices[1], eng::Vec3(101, 0, 0));
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(LinesStartingWith(HebingMesh::MeshToString(merged, 1.0f), "vt ")[0], "vt 0.5 0");
}

TEST_F(MergeMeshesTest, NextMergeFindsOnlyTheMergedMesh) {
    tool.MergeMeshes();
    const eng::Mesh& again = tool.MergeMeshes().GetMesh();
    // The hidden pieces are gone from the second pass; the merged mesh is placed by the object once more.
    ASSERT_EQ(again.vertices.size(), 8u);
    // The merged vertex is already at x = 101 in world coordinates, and the root's 100 is added to
    // it again.
    EXPECT_EQ(again.vertices[0], eng::Vec3(201, 2, 3));
}

// Unlike the merge fixture, this one works on disk: it creates a folder named after the process
// and the test, and removes it at the end.
class MeshToFileTest : public ::testing::Test {
  protected:
    MeshToFileTest() {
        sprite.SetMesh(eng::Mesh{"", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}, {}, {{0, 1, 2}}});
        std::filesystem::create_directories(folder);
    }
    ~MeshToFileTest() override { std::filesystem::remove_all(folder); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("mesh_to_file_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Node node{"Piece"};
    eng::SpriteRenderer& sprite = node.AddComponent<eng::SpriteRenderer>();
    eng::LogCapture log;
};

TEST_F(MeshToFileTest, ReplacesTheFileWithTheTextAndLogsSavefile) {
    const std::filesystem::path file = folder / "piece.fbx";
    // Longer than the new text, so any old bytes left at the end would break the comparison.
    std::ofstream(file) << std::string(5000, 'x');

    HebingMesh::MeshToFile(sprite, file.string(), 2.0f);

    EXPECT_EQ(Read(file), HebingMesh::MeshToString(sprite, 2.0f));
    EXPECT_EQ(log.Count("Savefile"), 1);
}

TEST_F(MeshToFileTest, FailuresNameTheFileAndSaveNothing) {
    // Three ways to fail: the parent folder does not exist, the path is itself a folder, and a
    // device that opens but takes no data. The last one is noticed only if the result of the write
    // is checked as well as that of opening.
    const std::string paths[] = {(folder / "missing" / "piece.obj").string(), folder.string(), "/dev/full"};
    for (const std::string& path : paths) {
        try {
            HebingMesh::MeshToFile(sprite, path, 1.0f);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the remaining paths.
            ADD_FAILURE() << path << " written";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + path + "\""), std::string::npos) << error.what();
        }
    }
    // Checked once after the loop, so it covers all three paths.
    EXPECT_FALSE(log.Contains("Savefile"));
}

}  // namespace
}  // namespace rr
