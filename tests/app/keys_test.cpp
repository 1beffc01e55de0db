// The keys a desktop player uses, played by scripts in the real executable: Space fires as a tap does,
// Escape pauses without changing the run, and the overlay's Quit leaves as closing the window does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

// The screen fraction (origin top-left) of the middle of the overlay's Quit button, on the 1920 design
// units of the portrait screen: its frame starts 1240 down and is 150 high.
constexpr double kQuitY = (1240 + 75) / 1920.0;

test::GameResult Play(const test::TempDir& dir, const std::string& name, const std::string& script) {
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = script;
    launch.args = {"--headless", "--seed", "5", "--profile", (dir.Path() / (name + ".db")).string()};
    return test::RunGame(launch);
}

// Six shots fired with Space, 0.15 s apart; `between` goes after the second.
std::string SpaceRun(const std::string& between) {
    test::ScriptText script;
    script.Line("wait 0.5");
    for (int shot = 1; shot <= 6; ++shot) {
        script.Line("key space").Line("wait 0.15");
        if (shot == 2) {
            script.Line(between);
        }
    }
    return script.Line("until run_over 60").Line("quit").Text();
}

std::vector<std::string> Shots(const test::GameResult& run) {
    std::vector<std::string> shots;
    for (const nlohmann::json& shot : run.Events("shot")) {
        shots.push_back(shot.dump());
    }
    return shots;
}

TEST(KeysTest, SpaceFiresAsATapAndAPauseChangesNothingOfTheRun) {
    test::TempDir dir;
    // F11 only keeps a setting headless: it stands for the one playing frame that ends a pause.
    const test::GameResult straight = Play(dir, "straight", SpaceRun("key f11"));
    ASSERT_TRUE(straight.exited && straight.exitCode == 0) << straight.Describe();
    ASSERT_EQ(straight.Events("run_start").size(), 1u) << straight.Describe();
    ASSERT_EQ(straight.Events("run_over").size(), 1u) << straight.Describe();
    ASSERT_GE(straight.Events("shot").size(), 2u) << straight.Describe();

    // Paused mid-flight: Space, Enter and taps on the overlay away from its buttons do nothing; the run
    // goes on from where it stood.
    const std::string pause = "key escape\nkey space\nkey enter\nclick 0.5 0.2\ntap 0.1 0.9\nkey escape";
    const test::GameResult paused = Play(dir, "paused", SpaceRun(pause));
    ASSERT_TRUE(paused.exited && paused.exitCode == 0) << paused.Describe();
    EXPECT_EQ(Shots(paused), Shots(straight));
    EXPECT_EQ(paused.Events("run_over")[0].dump(), straight.Events("run_over")[0].dump());
}

TEST(KeysTest, TheOverlaysQuitSavesAndEndsTheGame) {
    test::TempDir dir;
    // The screenshot draws the picture the click's fractions are measured on. Nothing after the click:
    // a script that ends without quitting would stop the game without a quit save.
    const std::string script = "wait 0.5\nkey escape\nscreenshot " + (dir.Path() / "pause.png").string() +
                               "\nclick 0.5 " + std::to_string(kQuitY) + "\n";
    const test::GameResult run = Play(dir, "quit", script);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    const auto saves = run.Events("saved");
    ASSERT_FALSE(saves.empty()) << run.Describe();
    EXPECT_EQ(saves.back()["reason"], "quit") << run.Describe();
}

TEST(KeysTest, F11KeepsFullScreenInTheProfile) {
    test::TempDir dir;
    const test::GameResult run = Play(dir, "full", "wait 0.5\nkey f11\nwait 0.2\nquit\n");
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_EQ(test::DumpProfile(dir.Path() / "full.db")["bFullScreen"], true);
    const test::GameResult back = Play(dir, "full", "wait 0.5\nkey f11\nwait 0.2\nquit\n");
    ASSERT_TRUE(back.exited && back.exitCode == 0) << back.Describe();
    EXPECT_EQ(test::DumpProfile(dir.Path() / "full.db")["bFullScreen"], false);
}

}  // namespace
