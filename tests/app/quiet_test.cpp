// --quiet leaves the streams to what the player must hear of: no events, no information lines, but every
// warning.
#include <gtest/gtest.h>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

test::GameResult Play(const test::TempDir& dir, bool quiet) {
    test::GameLaunch launch;
    launch.args = {"--headless", "--seed", "7", "--profile", (dir.Path() / "p.db").string()};
    if (quiet) {
        launch.args.push_back("--quiet");
    }
    launch.workDir = dir.Path();
    // The advert networks report their start as information; the unknown button gives a warning.
    launch.script =
        test::ScriptText().Line("until ad_load 20").Line("press noSuchButton").Line("quit").Text();
    launch.timeout = std::chrono::seconds(40);
    return test::RunGame(launch);
}

TEST(QuietFlag, LeavesOutEventsAndInformationButNotWarnings) {
    const test::TempDir dir;
    const test::GameResult loud = Play(dir, false);
    ASSERT_TRUE(loud.exited) << loud.Describe();
    ASSERT_FALSE(loud.ErrLines("[info]").empty()) << loud.Describe();
    ASSERT_FALSE(loud.events.empty()) << loud.Describe();

    const test::GameResult quiet = Play(dir, true);
    ASSERT_TRUE(quiet.exited) << quiet.Describe();
    EXPECT_EQ(quiet.exitCode, loud.exitCode);
    EXPECT_TRUE(quiet.ErrLines("[info]").empty()) << quiet.Describe();
    EXPECT_TRUE(quiet.events.empty()) << quiet.Describe();
    EXPECT_EQ(quiet.ErrLines("[warning] script line 2").size(), 1u) << quiet.Describe();
}

}  // namespace
