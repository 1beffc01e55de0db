/*
 * Exports objects through ExportObject against real files and checks the outcome message, the
 * bytes on disk and the log. The tests for geometry take an ExportRequest from the fixture, run
 * the export and parse the written file with the small OBJ reader below, so what the exporter
 * writes is judged by a reader that shares none of its code. The tests for failures compare the
 * message and then make sure that whatever stood at the output path is unchanged. The fixture
 * gives a test its own folder and captured log, so bad inputs, links and permissions set up by one
 * test do not reach another.
 */
#include "tools/meshexport/export_command.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/render/sprite_renderer.h"

namespace rr {
namespace {

// An OBJ file as a standard reader sees it: positions, texture coordinates, and triangles as 0-based
// (position, texture) index pairs, or why it could not be read.
struct ObjFile {
    std::string library;
    std::string group;
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 2>> texcoords;
    // One entry per "usemtl" line, so comparing with a one-element vector also proves that the
    // material is named exactly once.
    std::vector<std::string> materials;
    // Filled after the whole text has been read; a bad line leaves it empty, a bad index leaves
    // the triangles before it.
    std::vector<std::array<std::array<int, 2>, 3>> triangles;
    // Empty when the text was read to its end and its face indices passed their checks. An empty
    // text passes too, so callers also check counts or names.
    std::string problem;
};

// Takes one face corner of the form position/texture: "7/7" gives {7, 7}. "7" fails for want of
// the slash, "7//1" at the second number, and "7/7/1" because something is left after it.
bool ReadCorner(const std::string& word, std::array<int, 2>& corner) {
    std::istringstream in(word);
    char slash = 0;
    return (in >> corner[0] >> slash >> corner[1]) && slash == '/' && in.peek() == EOF;
}

// Written from the OBJ format itself: every line is a keyword and its values; indices are 1-based. Files
// without any "vt" line carry no texture coordinates, so their face texture indices are not looked up.
ObjFile ReadObj(const std::string& text) {
    ObjFile obj;
    // Held back until the end, because the valid range of an index, and whether texture indices
    // count at all, is known only once all "v" and "vt" lines are in.
    std::vector<std::array<std::array<int, 2>, 3>> faces;
    std::istringstream lines(text);
    lines.imbue(std::locale::classic());
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream in(line);
        // Keeps the decimal point a dot when the global locale uses another sign.
        in.imbue(std::locale::classic());
        std::string keyword;
        // A blank line yields no keyword and is skipped like a comment; the order of the two tests
        // keeps keyword[0] from being read on an empty word.
        if (!(in >> keyword) || keyword[0] == '#') {
            continue;
        }
        bool ok = true;
        if (keyword == "mtllib") {
            ok = static_cast<bool>(in >> obj.library);
        } else if (keyword == "g") {
            ok = static_cast<bool>(in >> obj.group);
        } else if (keyword == "usemtl") {
            // The entry is added before its name is read. If the read fails, an empty name stays
            // behind, but the line is then reported as the problem.
            obj.materials.emplace_back();
            ok = static_cast<bool>(in >> obj.materials.back());
        } else if (keyword == "v") {
            auto& p = obj.positions.emplace_back();
            ok = static_cast<bool>(in >> p[0] >> p[1] >> p[2]);
        } else if (keyword == "vt") {
            auto& t = obj.texcoords.emplace_back();
            ok = static_cast<bool>(in >> t[0] >> t[1]);
        } else if (keyword == "f") {
            auto& face = faces.emplace_back();
            std::string word;
            // Exactly three corners are read. A face of four leaves its last word in the stream,
            // where the check for leftovers below refuses it.
            for (auto& corner : face) {
                ok = ok && (in >> word) && ReadCorner(word, corner);
            }
        } else {
            // Strict on purpose of comparison: a keyword outside this list, "vn" or "o" for
            // instance, makes the file unreadable here instead of being passed over.
            ok = false;
        }
        // A line must be used up by its values, so "v 1 2 3 4" is a problem although its first
        // three numbers are good.
        std::string rest;
        if (!ok || (in >> rest)) {
            obj.problem = "line " + std::to_string(number) + ": \"" + line + "\"";
            return obj;
        }
    }
    // Converted to int so that the range checks compare signed values and a negative index stays
    // below 1.
    const int positions = static_cast<int>(obj.positions.size());
    const int texcoords = static_cast<int>(obj.texcoords.size());
    // Taken by copy: the indices are shifted in the copy, and the copy is what goes into the
    // result.
    for (auto face : faces) {
        for (auto& corner : face) {
            if (corner[0] < 1 || corner[0] > positions ||
                (texcoords > 0 && (corner[1] < 1 || corner[1] > texcoords))) {
                obj.problem = "face index out of range";
                return obj;
            }
            // From 1-based to 0-based. Without any "vt" line the texture index is lowered as well
            // but was not checked, so it must not be used for a lookup.
            --corner[0];
            --corner[1];
        }
        obj.triangles.push_back(face);
    }
    return obj;
}

// Shared setup: a request with usual values, a way to read the result back, a folder private to
// the test and the captured log.
class ExportCommandTest : public ::testing::Test {
  protected:
    // Removing a folder that was never created is no error, so tests that write nothing need no
    // special case.
    ~ExportCommandTest() override { std::filesystem::remove_all(folder); }

    // The "out" folder does not exist when a test starts. A first export to this path therefore
    // also shows that ExportObject creates the folders it needs.
    ExportRequest Request(std::string objectPath, std::string sceneFile = kSample) const {
        return {std::move(sceneFile), std::move(objectPath), (folder / "out" / "piece.obj").string(), 1.0f};
    }

    // Read in binary so the text is exactly what was written. A file that cannot be opened reads
    // as empty text, which ReadObj accepts without a problem.
    static ObjFile ReadBack(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return ReadObj(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    static constexpr const char* kSample = RR_SOURCE_DIR "/tests/tools/meshexport/sample_pieces.json";
    // The process id keeps parallel runs apart and the test's name keeps tests within one process
    // apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("meshexport_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::LogCapture log;
};

TEST_F(ExportCommandTest, TemplateReadsBackInWorldCoordinates) {
    const ExportRequest request = Request("Ramp");
    const ExportOutcome outcome = ExportObject(request);
    ASSERT_TRUE(outcome.ok) << outcome.message;

    const ObjFile obj = ReadBack(request.outputFile);
    ASSERT_EQ(obj.problem, "");
    EXPECT_EQ(obj.library, "design.mtl");
    EXPECT_EQ(obj.group, "Ramp");
    // One material for the whole file, although two meshes, deck and rail, went into it.
    EXPECT_EQ(obj.materials, std::vector<std::string>{"Material_design"});
    // The deck's 4 corners and the rail's 5; the inactive spare is left out.
    ASSERT_EQ(obj.positions.size(), 9u);
    ASSERT_EQ(obj.texcoords.size(), 9u);
    // The deck gives 2 triangles from its 6 indices, which leaves 3 for the five-cornered rail.
    EXPECT_EQ(obj.triangles.size(), 5u);
    // File axes are (x, z, y): the deck's corner (4, 1) moved by (2, 1, 0), the rail's top (1, 2) scaled
    // by 0.5 and moved by (2, 2, 0.5).
    EXPECT_EQ(obj.positions[2], (std::array<float, 3>{6, 0, 2}));
    // Index 7 is the rail's fourth vertex, after the deck's 4: x is 1 * 0.5 + 2 = 2.5, y is 2 *
    // 0.5 + 2 = 3, and the depth 0.5 stands in the middle.
    EXPECT_EQ(obj.positions[7], (std::array<float, 3>{2.5f, 0.5f, 3}));
    // The exported sprite is the merged one on the template's root, which has no tiling of its own.
    EXPECT_EQ(obj.texcoords[2], (std::array<float, 2>{1, 1}));
    EXPECT_EQ(obj.texcoords[7], (std::array<float, 2>{0.5f, 1}));
    // A successful export leaves this in the log, while the failing ones in the bad-input test
    // must leave nothing there.
    EXPECT_TRUE(log.Contains("Savefile"));
}

// Compares real game pieces with positions worked out a second way: the piece is built with the
// scene loader and its vertices are placed by their own nodes. No expected coordinates are stored,
// so edits to the world file do not break the test as long as the pieces keep their names.
TEST_F(ExportCommandTest, RoadPiecesOfTheGameReadBack) {
    const std::string worldFile = RR_SOURCE_DIR "/assets/world.json";
    auto document = std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Load(worldFile));
    eng::ComponentRegistry registry;
    eng::RegisterEngineLoaders(registry);
    const eng::SceneLoader loader(registry);

    for (const char* piece : {"Road1", "Road1-2", "Road2", "Road2-2", "Road3", "Road3-2", "RoadBase"}) {
        SCOPED_TRACE(piece);
        // All pieces go to the same output path, so a piece has to be read back before the next
        // one is exported.
        const ExportRequest request = Request(piece, worldFile);
        const ExportOutcome outcome = ExportObject(request);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        const ObjFile obj = ReadBack(request.outputFile);
        ASSERT_EQ(obj.problem, "");
        EXPECT_EQ(obj.group, piece);
        EXPECT_EQ(obj.materials, std::vector<std::string>{"Material_design"});

        // Every active sprite of the piece, in world coordinates, file axes (x, z, y).
        const eng::SourcedJson* description = document->Template(piece);
        ASSERT_NE(description, nullptr);
        auto root = loader.Instantiate(description->json, description->file, description->path, document);
        ASSERT_NE(root, nullptr);
        std::vector<eng::SpriteRenderer*> sprites;
        // The order found here matters: vertices are compared index by index, so the exporter must
        // write the sprites in this same order.
        root->GetComponentsInChildren(sprites);
        std::vector<std::array<float, 3>> expected;
        size_t triangles = 0;
        for (const eng::SpriteRenderer* sprite : sprites) {
            for (const eng::Vec3& vertex : sprite->GetMesh().vertices) {
                const eng::Vec3 world = sprite->GetNode().TransformPoint(vertex);
                // Swaps y and z to match the file's axes; a world point (1, 2, 3) is expected as 1
                // 3 2.
                expected.push_back({world.x, world.z, world.y});
            }
            for (const auto& subMesh : sprite->GetMesh().subMeshes) {
                triangles += subMesh.size() / 3;
            }
        }
        // Without this, a piece with no sprites would match an empty file and the loop below would
        // compare nothing.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(obj.positions.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            for (size_t axis = 0; axis < 3; ++axis) {
                // A small tolerance, since the exporter need not multiply and round in the same
                // order as this test does.
                EXPECT_NEAR(obj.positions[i][axis], expected[i][axis], 1e-4f) << "vertex " << i;
            }
        }
        EXPECT_EQ(obj.triangles.size(), triangles);
    }
}

// Exports a grandchild alone. The group takes the last part of the path, while the placement of
// the parents above it still counts.
TEST_F(ExportCommandTest, ScaleAndNestedPaths) {
    ExportRequest request = Request("Ramp/Deck/Rail");
    request.scale = 2.0f;
    ASSERT_TRUE(ExportObject(request).ok);
    const ObjFile obj = ReadBack(request.outputFile);
    ASSERT_EQ(obj.problem, "");
    EXPECT_EQ(obj.group, "Rail");
    ASSERT_EQ(obj.positions.size(), 5u);
    // The rail's top is (2.5, 0.5, 3) in the full ramp; the scale of 2 applies to the world
    // position and gives (5, 1, 6).
    EXPECT_EQ(obj.positions[3], (std::array<float, 3>{5, 1, 6}));
}

// An object placed in the scene is found by its path there and exported under its own name. It has
// the same 9 vertices as the Ramp template, with the deck corner at x = 16 where the template has
// 6.
TEST_F(ExportCommandTest, SceneObjectsByTheirBuiltNames) {
    const ExportRequest request = Request("Stage/FirstRamp");
    ASSERT_TRUE(ExportObject(request).ok);
    const ObjFile obj = ReadBack(request.outputFile);
    ASSERT_EQ(obj.problem, "");
    EXPECT_EQ(obj.group, "FirstRamp");
    ASSERT_EQ(obj.positions.size(), 9u);
    EXPECT_EQ(obj.positions[2], (std::array<float, 3>{16, 0, 2}));
}

TEST_F(ExportCommandTest, FailuresExplainThemselves) {
    // Objects that are not there come first, then an input file that does not exist, then two
    // outputs that fail differently: /dev/full can be opened but refuses the data, and /dev/null
    // cannot serve as a folder, so the message names the parent.
    const struct {
        ExportRequest request;
        std::string message;
    } cases[] = {
        {Request("Ramp/Deck/Nope"), "no object \"Ramp/Deck/Nope\" in"},
        {Request("Nope"), "no object \"Nope\" in"},
        {Request(""), "no object \"\" in"},
        {Request("Ramp", "/nonexistent/pieces.json"),
         "no scene or template file \"/nonexistent/pieces.json\""},
        {{kSample, "Ramp", "/dev/full", 1.0f}, "cannot write \"/dev/full\""},
        {{kSample, "Ramp", "/dev/null/piece.obj", 1.0f}, "\"/dev/null\""},
    };
    for (const auto& c : cases) {
        const ExportOutcome outcome = ExportObject(c.request);
        EXPECT_FALSE(outcome.ok) << c.message;
        // Compared as a part of the message, which leaves room for details such as the file's name
        // or the system's reason.
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
    }
}

// Writes the sample with one text replacement, so the problem sits at a known place of a known piece.
std::string SampleWith(const std::filesystem::path& folder, const std::string& from, const std::string& to) {
    std::ifstream in(RR_SOURCE_DIR "/tests/tools/meshexport/sample_pieces.json", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // Finds the first occurrence, so the text given must pick out the intended piece by itself.
    const size_t at = text.find(from);
    // If the sample no longer holds the text, this reports which one, and the replace below then
    // throws, so an unchanged sample is not passed off as a bad one.
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::filesystem::create_directories(folder);
    // The name comes from a hash of the replacement, so different replacements used within one
    // test get separate files.
    const std::filesystem::path file =
        folder / ("bad_" + std::to_string(std::hash<std::string>{}(to)) + ".json");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

// A good export is made first, and its bytes are the reference: a failing export to the same path
// must leave them as they are.
TEST_F(ExportCommandTest, BadInputFailsWithOneMessageAndLeavesThePreviousFile) {
    const ExportRequest good = Request("Ramp");
    ASSERT_TRUE(ExportObject(good).ok);
    std::ifstream in(good.outputFile, std::ios::binary);
    const std::string previous(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(previous.empty());
    // The good export writes to the log as well; those lines must be gone before the failing cases
    // are checked for silence.
    log.Clear();

    // These three texts must match the sample character for character, spaces included, because
    // SampleWith looks them up as plain text.
    const std::string deckTriangles = "\"triangles\": [0, 1, 2, 0, 2, 3]";
    const std::string deckVertices = "\"vertices\": [[0, 0], [4, 0], [4, 1], [0, 1]]";
    const std::string deckUvs = "\"uvs\": [[0, 0], [1, 0], [1, 1], [0, 1]]";
    // The limits behind the numbers: the deck has vertices 0 to 3, so index 4 is the first bad
    // one. A float ends near 3.4e38, so 1e39 is a valid JSON number that does not fit, and a scale
    // of 1e38 turns the deck's finite x = 6 into 6e38.
    const struct {
        const char* what;
        std::string file;
        float scale;
        std::string message;
    } cases[] = {
        {"index past the vertices", SampleWith(folder, deckTriangles, "\"triangles\": [0, 1, 4, 0, 2, 3]"), 1,
         "triangles: must be vertex indices in threes"},
        {"negative index", SampleWith(folder, deckTriangles, "\"triangles\": [0, 1, -1, 0, 2, 3]"), 1,
         "triangles: must be vertex indices in threes"},
        {"indices not in threes", SampleWith(folder, deckTriangles, "\"triangles\": [0, 1, 2, 0]"), 1,
         "triangles: must be vertex indices in threes"},
        {"a uv short", SampleWith(folder, deckUvs, "\"uvs\": [[0, 0], [1, 0], [1, 1]]"), 1,
         "uvs: needs one uv per vertex"},
        {"a word for a coordinate",
         SampleWith(folder, deckVertices, "\"vertices\": [[0, 0], [\"x\", 0], [4, 1], [0, 1]]"), 1,
         "vertices: "},
        {"a coordinate beyond float",
         SampleWith(folder, deckVertices, "\"vertices\": [[0, 0], [1e39, 0], [4, 1], [0, 1]]"), 1,
         "vertex 1 is not a finite number"},
        {"the first coordinate beyond float",
         SampleWith(folder, deckVertices, "\"vertices\": [[-1e39, 0], [4, 0], [4, 1], [0, 1]]"), 1,
         "vertex 0 is not a finite number"},
        {"a scale that overflows", kSample, 1e38f, "is not a finite number once placed and scaled"},
        {"an infinite scale", kSample, std::numeric_limits<float>::infinity(),
         "the scale is not a finite number"},
        {"a scale that is not a number", kSample, std::numeric_limits<float>::quiet_NaN(),
         "the scale is not a finite number"},
        {"not JSON", SampleWith(folder, "\"templates\"", "templates"), 1, ""},
        // 150000 levels once overflowed the stack while the document was copied; now it is refused as
        // it is parsed.
        {"arrays nested too deep",
         SampleWith(folder, deckTriangles,
                    "\"triangles\": " + std::string(150000, '[') + std::string(150000, ']')),
         1, "invalid JSON: arrays and objects nested more than 256 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy keeps the output path of the good export, so the failing run aims at a file
        // that already exists.
        ExportRequest request = good;
        request.sceneFile = c.file;
        request.scale = c.scale;
        const ExportOutcome outcome = ExportObject(request);
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        // The message must stay on one line, even when it passes on text from the JSON parser.
        EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
        std::ifstream after(good.outputFile, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), previous);
        // The loader's own lines were held back: the outcome is the one message.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        // Lines logged by one case must not be counted against the next.
        log.Clear();
    }
    // Nothing but the output and the test's inputs in the folder: no temporary file left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "out")) {
        // The altered samples lie one level up, so anything else found here would have been left
        // by the exporter.
        EXPECT_EQ(entry.path().filename(), "piece.obj");
    }
}

// The old file itself can be written and only its folder cannot. An exporter that opened the file
// in place would succeed and destroy it; the failure shows that the new content is first made as a
// separate file.
TEST_F(ExportCommandTest, AWriteThatFailsLeavesThePreviousFile) {
    const ExportRequest request = Request("Ramp");
    std::filesystem::create_directories(folder / "out");
    std::ofstream(request.outputFile) << "previous";
    // A folder that takes no new file: the replacement cannot be made, the old file stays.
    std::filesystem::permissions(folder / "out",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const ExportOutcome outcome = ExportObject(request);
    // Restored before any check or skip can leave the test, because the fixture could not delete
    // the folder's contents otherwise.
    std::filesystem::permissions(folder / "out", std::filesystem::perms::owner_all);
    // Root is not held back by the folder's permissions, so the export may succeed and the checks
    // below would mean nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder";
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("piece.obj"), std::string::npos) << outcome.message;
    std::ifstream in(request.outputFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The output never replaces the input it was made from, by whatever name it is given, and nothing of the
// input changes.
TEST_F(ExportCommandTest, AnOutputThatNamesItsOwnInputIsRefused) {
    std::filesystem::create_directories(folder / "in");
    const std::filesystem::path input = folder / "in" / "pieces.json";
    std::filesystem::copy_file(kSample, input);
    std::filesystem::create_symlink(input, folder / "in" / "soft.json");
    std::filesystem::create_hard_link(input, folder / "in" / "hard.json");
    std::ifstream in(input, std::ios::binary);
    const std::string before(std::istreambuf_iterator<char>(in), {});
    // Four names for one file. The symbolic link and the path through ".." can be resolved to the
    // same path, but the hard link is an equal second name, so comparing paths as text or
    // resolving them is not enough to detect it.
    for (const std::string& output :
         {input.string(), (folder / "in" / "soft.json").string(), (folder / "in" / "hard.json").string(),
          (folder / "in" / ".." / "in" / "pieces.json").string()}) {
        const ExportOutcome outcome = ExportObject({input.string(), "Ramp", output, 1.0f});
        EXPECT_FALSE(outcome.ok) << output;
        EXPECT_NE(outcome.message.find("is the input file"), std::string::npos) << outcome.message;
        std::ifstream after(input, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before) << output;
    }
    // Beside its input, under another name, it is written.
    EXPECT_TRUE(ExportObject({input.string(), "Ramp", (folder / "in" / "ramp.obj").string(), 1.0f}).ok);
}

// Opening a FIFO for writing normally waits until a reader opens the other end. With no reader
// here, an exporter that opened it that way would hang this test instead of failing it.
TEST_F(ExportCommandTest, AFifoNobodyReadsIsRefusedAtOnce) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "piece.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ExportOutcome outcome = ExportObject({kSample, "Ramp", fifo.string(), 1.0f});
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("no program reads from it"), std::string::npos) << outcome.message;
}

// The other objects of a scene are not built for an export, so their references to one another do not
// hide what is wrong: the object asked for is not there.
TEST_F(ExportCommandTest, AnUnknownObjectOfTheGameSceneIsNamed) {
    for (const char* scene : {"tank.json", "ui.json", "audio.json", "world.json"}) {
        const std::string file = std::string(RR_SOURCE_DIR) + "/assets/" + scene;
        const ExportOutcome outcome = ExportObject(Request("NoSuchObject", file));
        EXPECT_FALSE(outcome.ok);
        // The whole message is compared, so a count of further problems or a complaint about some
        // other object would fail the test.
        EXPECT_EQ(outcome.message, "no object \"NoSuchObject\" in \"" + file + "\"") << outcome.message;
    }
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A device is written in place, and a new file gets the usual permissions (0666 less the umask) while a
// replaced one keeps its own.
TEST_F(ExportCommandTest, ADeviceIsWrittenInPlaceAndPermissionsAreKept) {
    EXPECT_TRUE(ExportObject({kSample, "Ramp", "/dev/null", 1.0f}).ok);

    const ExportRequest request = Request("Ramp");
    // Fixes the umask so the expected mode does not depend on who runs the test: 0666 without the
    // bits of 022 is 0644. The old value is kept to be put back at the end.
    const mode_t umask = ::umask(022);
    ASSERT_TRUE(ExportObject(request).ok);
    struct stat created {};
    ASSERT_EQ(::stat(request.outputFile.c_str(), &created), 0);
    // The mask drops the file type from st_mode and keeps the permission bits along with
    // set-user-id, set-group-id and sticky.
    EXPECT_EQ(created.st_mode & 07777, 0644u);
    // Differs from the 0644 a new file would get, so the check after the second export can tell
    // kept permissions from fresh ones.
    ASSERT_EQ(::chmod(request.outputFile.c_str(), 0600), 0);
    ASSERT_TRUE(ExportObject(request).ok);
    struct stat replaced {};
    ASSERT_EQ(::stat(request.outputFile.c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, 0600u);
    ::umask(umask);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The one line of the outcome: what was written, counted; or the first problem, and how many more there
// were only when there were more.
TEST_F(ExportCommandTest, TheOutcomeCountsWhatWasWrittenAndTheProblemsBeyondTheFirst) {
    const ExportRequest good = Request("Ramp");
    const ExportOutcome written = ExportObject(good);
    EXPECT_EQ(written.message, "wrote \"" + good.outputFile + "\": 9 vertices, 5 triangles");

    // One problem: index 4 in a deck of 4 vertices.
    const std::string badIndex =
        SampleWith(folder, "\"triangles\": [0, 1, 2, 0, 2, 3]", "\"triangles\": [0, 1, 4, 0, 2, 3]");
    std::ifstream in(badIndex, std::ios::binary);
    std::string twoBad(std::istreambuf_iterator<char>(in), {});
    const std::string railUvs = "\"uvs\": [[0, 0], [1, 0], [1, 0.5], [0.5, 1], [0, 0.5]]";
    ASSERT_NE(twoBad.find(railUvs), std::string::npos);
    // Starting from the file with the bad deck index, the rail loses one uv, 4 for its 5 vertices,
    // which makes two problems in two different objects.
    twoBad.replace(twoBad.find(railUvs), railUvs.size(), "\"uvs\": [[0, 0], [1, 0], [1, 0.5], [0.5, 1]]");
    const std::filesystem::path twoBadFile = folder / "two_bad.json";
    std::ofstream(twoBadFile, std::ios::binary) << twoBad;

    const struct {
        std::string file;
        bool more;
    } cases[] = {{badIndex, false}, {twoBadFile.string(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExportRequest request = good;
        request.sceneFile = c.file;
        const ExportOutcome outcome = ExportObject(request);
        EXPECT_FALSE(outcome.ok);
        // Expected in both cases: with two problems it is still the deck's, the first one, that is
        // spelled out.
        EXPECT_NE(outcome.message.find("triangles: must be vertex indices in threes"), std::string::npos)
            << outcome.message;
        const std::string more = " (and 1 more problems)";
        // The size is compared first because subtracting a longer suffix from a shorter message
        // would wrap around.
        const bool endsWithMore =
            outcome.message.size() > more.size() &&
            outcome.message.compare(outcome.message.size() - more.size(), more.size(), more) == 0;
        EXPECT_EQ(endsWithMore, c.more) << outcome.message;
        // The suffix check alone would miss a count placed elsewhere in the message, or one with a
        // different number.
        EXPECT_EQ(outcome.message.find("more problems") != std::string::npos, c.more) << outcome.message;
    }
}

}  // namespace
}  // namespace rr
