// Both programs print the build's version, and every file that names the version names the same one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/support/game_process.h"

namespace {

// A file that cannot be opened reads as an empty string, so FirstMatch finds nothing and the
// comparison with RR_VERSION fails for that place.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first match of `pattern`'s group 1 in the file; empty when nothing matches.
std::string FirstMatch(const std::string& path, const std::string& pattern) {
    // The text stays in a named variable because the match holds iterators into it; group 1 is
    // copied out with str() before both go.
    const std::string text = ReadFile(path);
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

TEST(Version, TheGamePrintsItsVersionOnStdout) {
    const test::GameResult run = test::RunWithArgs({"--version"});
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 0);
    // The whole of stdout is compared, newline included, so one extra line of output fails the
    // test.
    EXPECT_EQ(run.out, "recoil-road " RR_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(Version, TheMeshExportToolPrintsItsVersion) {
    std::string out;
    FILE* tool = popen(RR_MESHEXPORT_BINARY " --version", "r");
    ASSERT_NE(tool, nullptr);
    std::array<char, 256> buffer;
    // fread returns 0 at the end of the output. The buffer has no terminating zero, so just the
    // `got` bytes read are appended.
    for (size_t got; (got = fread(buffer.data(), 1, buffer.size(), tool)) > 0;) {
        out.append(buffer.data(), got);
    }
    // pclose waits for the tool and returns its wait status; 0 means it exited normally with code
    // 0.
    EXPECT_EQ(pclose(tool), 0);
    EXPECT_EQ(out, "recoil-road-meshexport " RR_VERSION "\n");
}

TEST(Version, TheChangelogMetainfoAndManualPagesNameTheBuildsVersion) {
    const std::string source = RR_SOURCE_DIR;
    const struct {
        std::string file;
        std::string pattern;
    } kPlaces[] = {
        {"debian/changelog", R"re(^recoil-road \(([^)]*)\))re"},
        {"dist/io.github.recoilroad.RecoilRoad.metainfo.xml", R"re(<release version="([^"]*)")re"},
        {"dist/recoil-road.6", R"re(^\.TH [^\n]* "Recoil Road ([^"]*)")re"},
        {"dist/recoil-road-meshexport.1", R"re(^\.TH [^\n]* "Recoil Road ([^"]*)")re"},
    };
    for (const auto& place : kPlaces) {
        // An EXPECT, so one outdated file does not hide the others.
        EXPECT_EQ(FirstMatch(source + "/" + place.file, place.pattern), RR_VERSION) << place.file;
    }
}

}  // namespace
