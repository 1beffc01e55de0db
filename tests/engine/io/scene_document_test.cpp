/*
 * Checks how a scene's JSON files are merged into one document and how its value sections are then
 * read. Parse takes the main text, its path and a reader for the included files, which the tests
 * serve from memory; Load and ReadFromDisk are tried on real files in a temporary folder. Problems
 * are kept in the document and also logged, so many tests hold a LogCapture while parsing and look
 * at both. A problem costs the part it concerns, and the rest of the scene is expected to stay.
 */
#include "engine/io/scene_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/json_text.h"
#include "engine/io/scene_values.h"
#include "loader_test_support.h"

namespace eng {
namespace {

using testing::MemoryFiles;

TEST(SceneDocumentTest, InvalidJsonIsOneErrorWithFileLineAndColumn) {
    LogCapture log;
    const auto document =
        SceneDocument::Parse("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "scenes/play.json");
    ASSERT_EQ(document.Errors().size(), 1u);
    EXPECT_EQ(document.Errors()[0].rfind("scenes/play.json:3:18: invalid JSON:", 0), 0u)
        << document.Errors()[0];
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(document.Objects().empty());
}

TEST(SceneDocumentTest, IncludesAreMergedRelativeToTheIncludingFileAndItsOwnContentWins) {
    LogCapture log;
    const auto read = MemoryFiles({
        {"scenes/tanks/tanks.json",
         R"({"include": ["../common.json"], "values": {"Tank": {"fTorque": 30, "fMaxRotate": 200}},
             "templates": {"Shell": {"name": "Shell"}}, "objects": [{"name": "FromTanks"}]})"},
        {"scenes/common.json",
         R"({"templates": {"Road1": {"name": "Common"}}, "objects": [{"name": "FromCommon"}]})"},
    });
    // Each include is resolved against the folder of the file that names it: "tanks/tanks.json"
    // against scenes/, then "../common.json" against scenes/tanks/, which gives scenes/common.json
    // with the ".." folded away.
    const auto document = SceneDocument::Parse(
        R"({"include": ["tanks/tanks.json"], "values": {"Tank": {"fTorque": 35}},
            "templates": {"Road1": {"name": "Own"}}, "objects": [{"name": "Own"}]})",
        "scenes/play.json", read);
    EXPECT_TRUE(document.Ok());
    EXPECT_TRUE(log.Lines().empty());
    // Files are listed in the order they are reached, the including file first. The objects below
    // come in the opposite order, the innermost include first and the main file last.
    EXPECT_EQ(document.Files(), (std::vector<std::string>{"scenes/play.json", "scenes/tanks/tanks.json",
                                                          "scenes/common.json"}));

    std::vector<std::string> objectNames;
    for (const SourcedJson& object : document.Objects()) {
        objectNames.push_back(object.json["name"].get<std::string>() + "@" + object.file);
    }
    EXPECT_EQ(objectNames,
              (std::vector<std::string>{"FromCommon@scenes/common.json", "FromTanks@scenes/tanks/tanks.json",
                                        "Own@scenes/play.json"}));
    ASSERT_NE(document.Template("Road1"), nullptr);
    EXPECT_EQ(document.Template("Road1")->json["name"], "Own");
    EXPECT_EQ(document.Template("Shell")->file, "scenes/tanks/tanks.json");

    const ValueSection* tank = document.Values("Tank");
    ASSERT_NE(tank, nullptr);
    // Sections of the same name are merged key by key: the main file's 35 replaces the included
    // 30, while fMaxRotate, which only the included file sets, stays.
    EXPECT_EQ(tank->object["fTorque"], 35);
    EXPECT_EQ(tank->object["fMaxRotate"], 200);
}

TEST(SceneDocumentTest, AFileReachedTwiceIsMergedOnceButACycleIsReported) {
    LogCapture log;
    // Both a.json and b.json include c.json. The second arrival is no error, and it must not add
    // the object "C" again.
    const auto diamond = SceneDocument::Parse(R"({"include": ["a.json", "b.json"]})", "d/main.json",
                                              MemoryFiles({{"d/a.json", R"({"include": ["c.json"]})"},
                                                           {"d/b.json", R"({"include": ["c.json"]})"},
                                                           {"d/c.json", R"({"objects": [{"name": "C"}]})"}}));
    EXPECT_TRUE(diamond.Ok());
    EXPECT_EQ(diamond.Objects().size(), 1u);

    const auto cycle = SceneDocument::Parse(
        R"({"include": ["a.json"], "objects": [{"name": "Main"}]})", "d/main.json",
        MemoryFiles({{"d/a.json", R"({"include": ["b.json"], "objects": [{"name": "A"}]})"},
                     {"d/b.json", R"({"include": ["main.json"]})"}}));
    ASSERT_EQ(cycle.Errors().size(), 1u);
    // The error is blamed on the file whose include closes the loop, and the chain runs from the
    // main file back to itself.
    EXPECT_EQ(cycle.Errors()[0],
              "d/b.json: /include/0: include cycle d/main.json -> d/a.json -> d/b.json -> d/main.json");
    EXPECT_EQ(cycle.Objects().size(), 2u);  // the rest still loads
}

// The scene's files together hold at most kMaxSceneValues values: the file that would pass them is not
// read, with one line, and the rest of the scene stays.
TEST(SceneDocumentTest, TheFilesOfASceneHoldHalfAMillionValuesTogether) {
    // The main file holds 6 values (its object, the include list and its name, the objects, one object
    // and its name); the included one 4 (its object, "values", the section, its list) and the list's entries.
    const std::string main = R"({"include": ["a.json"], "objects": [{"name": "M"}]})";
    // Builds a scene whose included file holds a list of the given number of zeros. The list
    // starts with one zero, so the count must be at least 1.
    const auto withEntries = [&](size_t entries) {
        std::string list = "0";
        for (size_t i = 1; i < entries; ++i) {
            list += ",0";
        }
        return SceneDocument::Parse(
            main, "d/main.json",
            MemoryFiles({{"d/a.json", R"({"values": {"big": {"list": [)" + list + "]}}}"}}));
    };
    LogCapture log;
    // 499,990 entries plus the 10 other values make exactly 500,000, which is still accepted; one
    // entry more, below, tips the whole included file out.
    const auto fits = withEntries(kMaxSceneValues - 6 - 4);
    // front() on an empty list would be invalid, but gtest evaluates the streamed message only
    // when the check fails.
    EXPECT_TRUE(fits.Ok()) << fits.Errors().front();
    ASSERT_NE(fits.Values("big"), nullptr);

    const auto over = withEntries(kMaxSceneValues - 6 - 4 + 1);
    ASSERT_EQ(over.Errors().size(), 1u);
    EXPECT_EQ(
        over.Errors()[0],
        "d/a.json: too large: the scene's files hold more than 500000 values together; this file is not "
        "read");
    EXPECT_EQ(over.Values("big"), nullptr);
    EXPECT_EQ(over.Objects().size(), 1u) << "the main file's object stays";
}

// A scene file is read up to 64 MiB; one byte more is refused before it is read.
TEST(SceneDocumentTest, AFileOfMoreThan64MebibytesIsNotRead) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("scene_document_size_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "big.json";
    for (const uintmax_t size : {uintmax_t{64} << 20, (uintmax_t{64} << 20) + 1}) {
        // The temporary stream creates or empties the file and closes it at the end of the
        // statement, before the file is resized.
        std::ofstream(file, std::ios::binary | std::ios::trunc);
        std::filesystem::resize_file(file, size);  // sparse: no disk is taken
        std::string contents;
        std::string problem;
        const bool read = SceneDocument::ReadFromDisk(file.string(), contents, problem);
        EXPECT_EQ(read, size == (uintmax_t{64} << 20)) << size;
        // After a refusal both sides are 0, so this compares sizes only when the file was read.
        EXPECT_EQ(read ? contents.size() : 0u, read ? size : 0u);
        if (!read) {
            EXPECT_EQ(problem, "larger than 64 MiB");
        }
    }
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this cleanup.
    std::filesystem::remove_all(folder);
}

TEST(SceneDocumentTest, StructuralProblemsAreReportedOnceEachAndTheRestIsKept) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds a single fault, which allows the loop to ask for exactly one error and one
    // log line. An index in a path counts from 0, so /objects/1 is the second object.
    const Case cases[] = {
        {R"([1, 2])", "s.json: /: expected an object, found array"},
        {R"({"include": ["missing.json"], "objects": [{}]})",
         "s.json: /include/0: cannot read \"missing.json\": no such file"},
        {R"({"include": "a.json", "objects": [{}]})",
         "s.json: /include: expected a list of file names, found string"},
        {R"({"include": [5], "objects": [{}]})", "s.json: /include/0: expected a file name, found number"},
        {R"({"objects": [{}], "object": []})", "s.json: /object: unknown key"},
        {R"({"objects": [{}, 3]})", "s.json: /objects/1: expected a node object, found number"},
        {R"({"objects": [{}], "values": {"Tank": [1]}})",
         "s.json: /values/Tank: expected an object, found array"},
        {R"({"objects": [{}], "templates": {"Road1": "x"}})",
         "s.json: /templates/Road1: expected a node object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        const auto document = SceneDocument::Parse(c.text, "s.json", MemoryFiles({}));
        // ASSERT leaves the test here if the count is wrong, as the next line indexes the list.
        ASSERT_EQ(document.Errors().size(), 1u);
        EXPECT_EQ(document.Errors()[0].rfind(c.error, 0), 0u) << document.Errors()[0];
        EXPECT_EQ(log.Lines().size(), 1u);
        // Every text with an "objects" key has exactly one valid object, which must survive the
        // fault beside it. The first text is a bare array and has nothing to keep.
        if (std::string(c.text).find("\"objects\"") != std::string::npos) {
            EXPECT_EQ(document.Objects().size(), 1u);
        }
    }
}

TEST(SceneDocumentTest, LoadReadsFilesFromDisk) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("scene_document_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    // Each temporary stream is flushed and closed at the end of its statement, so both files are
    // complete before Load reads them.
    std::ofstream(folder / "main.json") << R"({"include": ["sub/more.json"], "objects": [{"name": "A"}]})";
    std::ofstream(folder / "sub" / "more.json") << R"({"objects": [{"name": "B"}]})";
    LogCapture log;
    const auto document = SceneDocument::Load((folder / "main.json").string());
    const auto missing = SceneDocument::Load((folder / "none.json").string());
    // The folder goes away before the checks, so a failed ASSERT leaves nothing on disk. The
    // loaded document has to answer from memory from here on.
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(document.Ok());
    EXPECT_EQ(document.Objects().size(), 2u);
    ASSERT_EQ(missing.Errors().size(), 1u);
    // The message begins with the temporary folder's path, which differs from run to run, so its
    // end is searched for.
    EXPECT_NE(missing.Errors()[0].find("none.json: cannot read: no such file"), std::string::npos);
}

TEST(SceneValuesTest, SectionsAreReadThroughFieldReaderNamingTheFileOfEachKey) {
    LogCapture log;
    const auto document = testing::ParseScene(
        R"({"include": ["tanks.json"], "values": {"Tank": {"fTorque": 35}}})", "scenes/play.json",
        {{"scenes/tanks.json", R"({"values": {"Tank": {"fMaxRotate": "x"}}})"}});
    const SceneValues values(document);
    EXPECT_TRUE(values.Has("Tank"));
    const auto tank = values.Object("Tank");
    ASSERT_TRUE(tank.has_value());
    EXPECT_EQ(tank->Float("fTorque"), 35.0f);
    // The results of these two reads are dropped, since only the lines they log matter. A key with
    // a wrong value is reported under the file that wrote it; a key that no file has is reported
    // under the main file.
    tank->Float("fMaxRotate");
    tank->Float("fInLandRotateSpeed");
    EXPECT_TRUE(log.Contains("scenes/tanks.json: /values/Tank/fMaxRotate: expected number"));
    EXPECT_TRUE(log.Contains("scenes/play.json: /values/Tank/fInLandRotateSpeed: missing number"));

    // Starting from an empty log allows the next check to compare the complete list of lines.
    log.Clear();
    EXPECT_FALSE(values.Object("Camera").has_value());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"scenes/play.json: /values/Camera: missing section"}));
}

}  // namespace
}  // namespace eng
