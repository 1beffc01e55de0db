// Scripts the game cannot carry out: a file that is not a regular one, one too long, a line that waits
// for ever or for an event that does not exist. Each is one message with its cause (and its line) and
// exit code 3, at once and in bounded memory.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <ostream>

#include <fstream>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

test::GameResult RunScriptFile(const fs::path& script, const fs::path& profile) {
    test::GameLaunch launch;
    launch.args = {"--headless", "--quiet", "--profile", profile.string(), "--script", script.string()};
    launch.timeout = 30s;
    return test::RunGame(launch);
}

void ExpectScriptRefused(const test::GameResult& run, const std::string& fragment) {
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 3) << run.Describe();
    const auto lines = run.ErrLines("recoil-road: ");
    ASSERT_EQ(lines.size(), 1u) << run.Describe();
    EXPECT_NE(lines[0].find(fragment), std::string::npos) << lines[0];
}

struct DeviceCase {
    const char* name;
    const char* path;
};

void PrintTo(const DeviceCase& param, std::ostream* out) {
    *out << param.name;
}

class ScriptFromADeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ScriptFromADeviceTest, IsRefusedAsNotARegularFile) {
    test::TempDir dir;
    ExpectScriptRefused(RunScriptFile(GetParam().path, dir.Path() / "p.db"), "not a regular file");
}

INSTANTIATE_TEST_SUITE_P(Devices, ScriptFromADeviceTest,
                         ::testing::Values(DeviceCase{"Zero", "/dev/zero"},
                                           DeviceCase{"Random", "/dev/urandom"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptInputTest, AFifoWithoutAWriterIsRefusedAtOnce) {
    test::TempDir dir;
    const fs::path fifo = dir.Path() / "script.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const test::GameResult run = RunScriptFile(fifo, dir.Path() / "p.db");
    EXPECT_FALSE(run.timedOut) << run.Describe();
    ExpectScriptRefused(run, "not a regular file");
}

// Comment lines up to `bytes` long in all, then nothing else.
fs::path CommentScript(const fs::path& folder, size_t bytes) {
    const fs::path path = folder / ("comments-" + std::to_string(bytes) + ".script");
    std::ofstream file(path, std::ios::binary);
    const std::string line = "# " + std::string(61, 'x') + "\n";
    size_t written = 0;
    for (; written + line.size() <= bytes; written += line.size()) {
        file << line;
    }
    file << std::string(bytes - written, '#');
    return path;
}

TEST(ScriptInputTest, AScriptOfOneMebibyteIsReadAndOneByteMoreIsRefused) {
    test::TempDir dir;
    const test::GameResult fits = RunScriptFile(CommentScript(dir.Path(), 1 << 20), dir.Path() / "p.db");
    ASSERT_TRUE(fits.exited && fits.exitCode == 0) << fits.Describe();
    ExpectScriptRefused(RunScriptFile(CommentScript(dir.Path(), (1 << 20) + 1), dir.Path() / "p.db"),
                        "longer than 1 MiB");
}

struct BadScript {
    const char* name;
    const char* text;
    const char* named;  // what the message must name besides the line
};

void PrintTo(const BadScript& param, std::ostream* out) {
    *out << param.name;
}

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, StopsWithItsLineAndExitThree) {
    test::TempDir dir;
    const fs::path script = dir.Path() / "bad.script";
    std::ofstream(script) << "wait 0.5\n" << GetParam().text << "\nquit\n";
    const test::GameResult run = RunScriptFile(script, dir.Path() / "p.db");
    ExpectScriptRefused(run, "line 2: expected");
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.Describe();
    EXPECT_TRUE(run.events.empty()) << run.Describe();
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScriptTest,
                         ::testing::Values(BadScript{"UnknownEvent", "until no_such_event",
                                                     "one of the game's events"},
                                           BadScript{"EndlessWait", "wait 1e300", "from 0 to 3600"},
                                           BadScript{"EndlessTimeout", "until run_over 1e300", "up to 3600"},
                                           BadScript{"Malformed", "jump", "one of wait"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script that fails while the profile's saves fail too: both messages are printed, and the exit code
// is 4, because progress that is not stored outweighs the script.
TEST(ScriptInputTest, AFailedScriptAfterAFailedSaveReportsBothAndExitsFour) {
    test::TempDir dir;
    const fs::path profile = dir.Path() / "p.db";
    ASSERT_TRUE(test::RunWithArgs({"--profile", profile.string(), "--dump-profile"}).exitCode == 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &other), SQLITE_OK);
    bool held = false;
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    // Signed out, no score is ever posted: the until fails at its timeout, after the bot's collects.
    launch.args = {"--headless", "--signed-out", "--autoplay", "50", "--profile", profile.string()};
    launch.script = "until score_posted 60\n";
    launch.killAfter = [&](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        if (!held && event["event"] == "saved") {
            held = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        return std::nullopt;
    };
    const test::GameResult run = test::RunGame(launch);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(held) << run.Describe();
    ASSERT_TRUE(run.exited) << run.Describe();
    ASSERT_FALSE(run.Events("save_failed").empty()) << run.Describe();
    EXPECT_EQ(run.exitCode, 4) << run.Describe();
    EXPECT_EQ(run.ErrLines("script line 1: no 'score_posted' event").size(), 1u) << run.Describe();
    EXPECT_EQ(run.ErrLines("the last save of the profile").size(), 1u) << run.Describe();
}

}  // namespace
