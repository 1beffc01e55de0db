#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

// The bench report's count of allocations during runs, from "bench: of those during runs: N in F frames".
long long RunAllocations(const test::GameResult& run, long long& frames) {
    const auto lines = run.ErrLines("bench: of those during runs: ");
    long long allocations = -1;
    frames = 0;
    if (lines.size() == 1) {
        const size_t at = lines[0].find("bench: of those during runs: ");
        std::sscanf(lines[0].c_str() + at, "bench: of those during runs: %lld in %lld", &allocations,
                    &frames);
    }
    return allocations;
}

// Bot runs at every upgrade on one level: the higher the level, the faster and longer the run, the more
// road is laid ahead at once. The pools and stores are sized before play, so no run allocates.
TEST(BenchLevels, RunsAllocateNothingAtAnyUpgradeLevel) {
    for (const char* level : {"0", "8", "60"}) {
        SCOPED_TRACE(std::string("level ") + level);
        test::TempDir dir;
        test::GameLaunch launch;
        launch.args = {"--headless",
                       "--quiet",
                       "--bench",
                       "--autoplay",
                       "4",
                       "--profile",
                       (dir.Path() / "profile.db").string()};
        for (const char* upgrade : {"nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel"}) {
            launch.args.insert(launch.args.end(), {"--set", std::string(upgrade) + "=" + level});
        }
        const test::GameResult run = test::RunGame(launch);
        ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
        long long frames = 0;
        EXPECT_EQ(RunAllocations(run, frames), 0) << run.Describe();
        EXPECT_GT(frames, 1000) << run.Describe();
        EXPECT_TRUE(run.ErrLines("ran dry").empty()) << run.Describe();
        EXPECT_TRUE(run.ErrLines("before play").empty()) << run.Describe();
    }
}

// The fastest finger: a tap every other frame, all of a run's shells in the air at once at the higher
// levels, and every event printed as the bot, the scripts and the page print them.
TEST(BenchLevels, RunsAllocateNothingAtTheFastestTapRateWithEventsPrinted) {
    const std::vector<std::vector<std::string>> levels = {
        {"--set", "nBulletLevel=0"},
        {"--set", "nBulletLevel=30", "--set", "nPowerLevel=30"},
        {"--set", "nBulletLevel=60", "--set", "nChooseTankIndex=6", "--set",
         "bLockTankState=true,true,true,true,true,true,true"},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level[1]);
        test::TempDir dir;
        test::GameLaunch launch;
        launch.args = {"--headless", "--bench", "--autoplay", "8",
                       "--tap-rate", "30",      "--profile",  (dir.Path() / "profile.db").string()};
        launch.args.insert(launch.args.end(), level.begin(), level.end());
        const test::GameResult run = test::RunGame(launch);
        ASSERT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
        long long frames = 0;
        EXPECT_EQ(RunAllocations(run, frames), 0) << run.Describe();
        EXPECT_GT(frames, 200) << run.Describe();
        EXPECT_TRUE(run.ErrLines("ran dry").empty()) << run.Describe();
        EXPECT_FALSE(run.Events("shot").empty()) << run.Describe();
    }
}

}  // namespace
