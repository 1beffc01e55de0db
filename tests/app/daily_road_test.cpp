// The daily road with the built game: the same road and result for the same taps whatever the session,
// no coins and no change to the best distance, the day's best kept, and its replay reproduced.
#include <gtest/gtest.h>

#include <fstream>

#include "app/support/game_process.h"
#include "game/daily/daily_day.h"
#include "game/replay/replay_codec.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class DailyRoadTest : public ::testing::Test {
  protected:
    // A session with `seed` that plays one daily run with fixed taps and collects it.
    test::GameResult PlayDaily(uint64_t seed, const fs::path& profile, std::vector<std::string> sets = {}) {
        test::ScriptText script;
        script.Line("wait 1").Line("click btnDaily").Line("until daily_road 5").Line("wait 0.5");
        for (int tap = 0; tap < 8; ++tap) {
            script.Line("tap").Line("wait 0.4");
        }
        script.Line("until run_over 60").Line("wait 1").Line("press btnCollect").Line("until collect 5");
        script.Line("quit");
        test::GameLaunch launch;
        launch.workDir = dir.Path();
        launch.script = script.Text();
        launch.args = {"--headless", "--seed", std::to_string(seed), "--profile", profile.string()};
        for (const std::string& set : sets) {
            launch.args.insert(launch.args.end(), {"--set", set});
        }
        return test::RunGame(launch);
    }

    test::TempDir dir;
};

TEST_F(DailyRoadTest, TheSameTapsGiveTheSameRunInAnySessionAndTheReplayReproducesIt) {
    const fs::path first = dir.Path() / "first.db";
    const fs::path second = dir.Path() / "second.db";
    test::GameResult a = PlayDaily(7, first);
    // The second player has upgrades of their own and drives another tank on the endless road.
    const std::vector<std::string> upgraded = {"bLockTankState=true,true,true,true,false,false,false",
                                               "nChooseTankIndex=3", "nBulletLevel=9", "nPowerLevel=7",
                                               "nWeightLevel=6"};
    test::GameResult b = PlayDaily(99, second, upgraded);
    ASSERT_TRUE(a.exited && a.exitCode == 0) << a.Describe();
    ASSERT_TRUE(b.exited && b.exitCode == 0) << b.Describe();
    ASSERT_EQ(a.Events("daily_road").size(), 1u) << a.Describe();
    ASSERT_EQ(b.Events("daily_road").size(), 1u) << b.Describe();
    if (a.Events("daily_road")[0]["day"] != b.Events("daily_road")[0]["day"]) {
        b = PlayDaily(99, dir.Path() / "again.db", upgraded);  // the two straddled UTC midnight: once more
        ASSERT_EQ(a.Events("daily_road")[0]["day"], b.Events("daily_road")[0]["day"]);
    }
    const nlohmann::json overA = a.Events("run_over").at(0);
    const nlohmann::json overB = b.Events("run_over").at(0);
    EXPECT_EQ(overA["metres"], overB["metres"]);
    EXPECT_EQ(overA["x"], overB["x"]);  // the same road to the last bit, whatever the session's seed
    EXPECT_GT(overA["metres"].get<int64_t>(), 0);
    EXPECT_EQ(overA["coins"], 0);
    EXPECT_EQ(a.Events("collect").at(0)["coins"], 0);
    EXPECT_EQ(a.Events("daily_best").at(0)["metres"], overA["metres"]);

    const nlohmann::json profile = test::DumpProfile(first);
    EXPECT_EQ(profile["lCoins"], 0);
    EXPECT_EQ(profile["lBestScore"], 0);  // a daily run is not the endless road's best

    const test::GameResult dump = test::RunWithArgs({"--profile", first.string(), "--dump-replay", "last"});
    ASSERT_TRUE(dump.exited && dump.exitCode == 0) << dump.Describe();
    const std::vector<uint8_t> bytes(dump.out.begin(), dump.out.end());
    const auto decoded = rr::replay::DecodeReplay(bytes);
    ASSERT_TRUE(std::holds_alternative<rr::replay::Replay>(decoded));
    const rr::replay::Replay& replay = std::get<rr::replay::Replay>(decoded);
    ASSERT_TRUE(replay.setup.hasDailyDay);
    EXPECT_EQ(rr::daily::DayText(replay.setup.dailyDay), a.Events("daily_road")[0]["day"]);

    const fs::path file = dir.Path() / "daily.rrpl";
    std::ofstream(file, std::ios::binary)
        .write(dump.out.data(), static_cast<std::streamsize>(dump.out.size()));
    const test::GameResult again = test::RunWithArgs({"--replay", file.string(), "--quiet"});
    EXPECT_TRUE(again.exited && again.exitCode == 0) << again.Describe();

    // The same replay on the next day's road does not give the claimed run.
    rr::replay::Replay otherDay = replay;
    otherDay.setup.dailyDay += 1;
    const std::vector<uint8_t> moved = rr::replay::EncodeReplay(otherDay);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(moved.data()), static_cast<std::streamsize>(moved.size()));
    const test::GameResult nextDay = test::RunWithArgs({"--replay", file.string(), "--quiet"});
    EXPECT_TRUE(nextDay.exited && nextDay.exitCode == 5) << nextDay.Describe();
}

// After a daily run is collected the menu's road is the endless one again, with the player's own shells
// and coins.
TEST_F(DailyRoadTest, TheRunAfterADailyOneIsTheEndlessRoadAgain) {
    test::ScriptText script;
    script.Line("wait 1").Line("click btnDaily").Line("until daily_road 5");
    for (int tap = 0; tap < 8; ++tap) {
        script.Line("tap").Line("wait 0.4");
    }
    script.Line("until run_over 60")
        .Line("wait 1")
        .Line("press btnCollect")
        .Line("until collect 5")
        // The hourly reward is offered once the menu is back; the player takes it.
        .Line("until hourly_offer 5")
        .Line("press btnHourCollect")
        .Line("wait 3");
    for (int tap = 0; tap < 7; ++tap) {
        script.Line("tap").Line("wait 0.4");
    }
    script.Line("until run_over 60")
        .Line("wait 1")
        .Line("press btnCollect")
        .Line("until collect 5")
        .Line("quit");
    const fs::path profile = dir.Path() / "profile.db";
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = script.Text();
    launch.args = {"--headless", "--seed", "7", "--profile", profile.string(), "--set", "nBulletLevel=2"};
    const test::GameResult play = test::RunGame(launch);
    ASSERT_TRUE(play.exited && play.exitCode == 0) << play.Describe();
    const auto starts = play.Events("run_start");
    const auto overs = play.Events("run_over");
    ASSERT_EQ(starts.size(), 2u) << play.Describe();
    ASSERT_EQ(overs.size(), 2u) << play.Describe();
    EXPECT_EQ(starts[0]["shells"], 8);  // everyone's: shells level 3 + 5
    EXPECT_EQ(starts[1]["shells"], 7);  // the player's own: level 2 + 5
    EXPECT_EQ(overs[0]["coins"], 0);
    EXPECT_GT(overs[1]["coins"].get<int64_t>(), 0);
    const nlohmann::json stored = test::DumpProfile(profile);
    EXPECT_EQ(stored["lBestScore"], overs[1]["metres"]);
    const auto hourly = play.Events("hourly_collect");
    ASSERT_EQ(hourly.size(), 1u) << play.Describe();
    EXPECT_EQ(stored["lCoins"], hourly[0]["coins"].get<int64_t>() + overs[1]["coins"].get<int64_t>());
    EXPECT_EQ(stored["nBulletLevel"], 2);
}

}  // namespace
