// The settings panel played by scripts in the real executable: its rows keep their settings in the
// profile, and no setting changes the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/support/game_process.h"
#include "engine/render/image.h"
#include "support/temp_dir.h"

namespace {

// The screen fraction (origin top-left) of the middle of a settings row, on the 1920 design units of the
// portrait screen: the rows' frames start 640 down, 175 apart, 140 high.
std::string RowY(int row) {
    return std::to_string((640 + 175 * row + 70) / 1920.0);
}

test::GameResult Play(const test::TempDir& dir, const std::string& name, const std::string& script,
                      std::vector<std::string> sets = {}) {
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = script;
    launch.args = {"--headless", "--seed", "5", "--profile", (dir.Path() / (name + ".db")).string()};
    for (const std::string& set : sets) {
        launch.args.insert(launch.args.end(), {"--set", set});
    }
    return test::RunGame(launch);
}

TEST(SettingsTest, ThePanelsRowsKeepTheirSettingsInTheProfile) {
    test::TempDir dir;
    test::ScriptText script;
    // The screenshot draws the picture the clicks' fractions are measured on.
    script.Line("wait 0.5").Line("click btnSettings").Line("wait 0.1");
    script.Line("screenshot " + (dir.Path() / "settings.png").string());
    // Music, sound effects, full screen, reduced motion; then Close.
    for (int row = 1; row <= 5; ++row) {
        script.Line("click 0.5 " + RowY(row)).Line("wait 0.1");
    }
    const test::GameResult run = Play(dir, "panel", script.Line("wait 0.5").Line("quit").Text());
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_TRUE(run.Events("run_start").empty()) << run.Describe();
    const nlohmann::json profile = test::DumpProfile(dir.Path() / "panel.db");
    EXPECT_EQ(profile["bMusic"], false);
    EXPECT_EQ(profile["bSoundEffects"], false);
    EXPECT_EQ(profile["bFullScreen"], true);
    EXPECT_EQ(profile["bReducedMotion"], true);
    EXPECT_EQ(profile["bIsAudio"], true);
}

// The settings change what is heard and seen only: the same taps give the same run, shot for shot.
TEST(SettingsTest, NoSettingChangesTheRun) {
    test::TempDir dir;
    test::ScriptText script;
    script.Line("wait 0.5");
    for (int shot = 0; shot < 6; ++shot) {
        script.Line("tap").Line("wait 0.2");
    }
    // The game's draws after the run (the offers, the next road's colours) show on the menu it returns to,
    // drawn once no camera shakes.
    const auto taps = [&](const std::string& name) {
        test::ScriptText run = script;
        return run.Line("until run_over 60")
            .Line("wait 1")
            .Line("press btnCollect")
            .Line("wait 3")
            .Line("screenshot " + (dir.Path() / (name + ".png")).string())
            .Line("quit")
            .Text();
    };
    const test::GameResult plain = Play(dir, "plain", taps("plain"));
    const test::GameResult set =
        Play(dir, "set", taps("set"), {"bMusic=false", "bSoundEffects=false", "bReducedMotion=true"});
    ASSERT_TRUE(plain.exited && plain.exitCode == 0) << plain.Describe();
    ASSERT_TRUE(set.exited && set.exitCode == 0) << set.Describe();
    ASSERT_EQ(plain.Events("run_over").size(), 1u) << plain.Describe();
    ASSERT_GE(plain.Events("shot").size(), 2u) << plain.Describe();
    for (const char* event : {"shot", "run_over", "best_passed", "unlock"}) {
        std::vector<std::string> a, b;
        for (const auto& e : plain.Events(event)) {
            a.push_back(e.dump());
        }
        for (const auto& e : set.Events(event)) {
            b.push_back(e.dump());
        }
        EXPECT_EQ(a, b) << event;
    }
    const auto plainPicture = eng::ReadPng((dir.Path() / "plain.png").string());
    const auto setPicture = eng::ReadPng((dir.Path() / "set.png").string());
    ASSERT_TRUE(plainPicture && setPicture);
    EXPECT_TRUE(plainPicture->rgba == setPicture->rgba);
}

}  // namespace
