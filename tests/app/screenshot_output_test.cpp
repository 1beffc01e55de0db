// A screenshot that cannot be written (a folder in its place, a device that takes nothing, a full disk) is
// reported in one line and ends the game with exit code 8; a full disk leaves the previous picture whole,
// never a cut-off one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/support/game_process.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that is missing or can't be opened gives an empty string, which then fails the comparison
// in the caller.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// With a script given, the picture is left to the script's own command and `shot` is not used.
test::GameResult Shoot(const fs::path& profile, const std::string& shot, const std::string& script = {}) {
    test::GameLaunch launch;
    launch.args = {"--headless", "--quiet", "--frames", "30", "--profile", profile.string()};
    if (script.empty()) {
        launch.args.insert(launch.args.end(), {"--screenshot", shot});
    }
    launch.script = script;
    // The working folder is the one that holds the profile, a temporary one in these tests.
    launch.workDir = profile.parent_path();
    return test::RunGame(launch);
}

void ExpectReported(const test::GameResult& run, const std::string& cause) {
    // An ASSERT leaves only this helper, so whatever the calling test checks afterwards still
    // runs.
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 8) << run.Describe();
    EXPECT_EQ(run.ErrLines(cause).size(), 1u) << run.Describe();
}

TEST(ScreenshotOutputTest, AWrittenScreenshotIsAWholePngAndExitsZero) {
    test::TempDir dir;
    const fs::path shot = dir.Path() / "shot.png";
    const test::GameResult run = Shoot(dir.Path() / "p.db", shot.string());
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    // These are the eight bytes every PNG begins with.
    EXPECT_EQ(ReadBytes(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The trailing dot matters: it passes over the picture itself and catches a leftover such as
    // shot.png.tmp.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("shot.png."), std::string::npos) << entry.path();
    }
}

TEST(ScreenshotOutputTest, AFolderInItsPlaceIsReported) {
    test::TempDir dir;
    fs::create_directories(dir.Path() / "shot.png");
    ExpectReported(Shoot(dir.Path() / "p.db", (dir.Path() / "shot.png").string()), "it is a folder");
}

TEST(ScreenshotOutputTest, ADeviceThatTakesNothingIsReported) {
    test::TempDir dir;
    // On Linux this device can be opened, but every write to it fails as on a full disk.
    ExpectReported(Shoot(dir.Path() / "p.db", "/dev/full"), "No space left on device");
}

TEST(ScreenshotOutputTest, AScriptScreenshotThatFailsIsReportedAtItsLineAndInTheExitCode) {
    test::TempDir dir;
    fs::create_directories(dir.Path() / "shot.png");
    // The screenshot is the second line, which the report has to name; the exit code must be 8
    // although the script goes on to quit.
    const test::GameResult run = Shoot(
        dir.Path() / "p.db", {}, "wait 0.1\nscreenshot " + (dir.Path() / "shot.png").string() + "\nquit\n");
    ExpectReported(run, "script line 2: screenshot");
}

TEST(ScreenshotOutputTest, AFullDiskKeepsThePreviousPictureWhole) {
    test::SmallDisk disk(64 * 1024);
    if (!disk.Mounted()) {
        // Where the small disk can't be mounted the test is skipped with the reason, not failed.
        GTEST_SKIP() << disk.Why();
    }
    // The profile lies outside the small disk, so the picture is the only thing that runs out of
    // room.
    test::TempDir dir;
    const fs::path shot = disk.Path() / "shot.png";
    // The stream closes at the end of this statement, so the old picture is on the disk before the
    // rest is filled.
    std::ofstream(shot, std::ios::binary) << "the previous picture";
    ASSERT_TRUE(disk.FillLeaving(4096));
    ExpectReported(Shoot(dir.Path() / "p.db", shot.string()), "No space left on device");
    EXPECT_EQ(ReadBytes(shot), "the previous picture");
    // The failed attempt must not leave a partial file beside the picture either, where it would
    // go on taking up the little room there is.
    for (const auto& entry : fs::directory_iterator(disk.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("shot.png."), std::string::npos) << entry.path();
    }
}

}  // namespace
