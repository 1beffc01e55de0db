// A ghost never changes the player's run: the same taps on the same profile give the same events and the
// same replay whether the day's best is there to follow as a ghost or not, while the picture shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/support/game_process.h"
#include "engine/core/clock.h"
#include "engine/render/image.h"
#include "engine/save/save_store.h"
#include "game/daily/ghost_track.h"
#include "game/data/my_data_manager.h"
#include "game/replay/replay_codec.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class DailyGhostTest : public ::testing::Test {
  protected:
    // A daily run of all eight shells fired `gap` seconds apart in `folder`, collected; with a screenshot
    // after the third shot when `shot` is set.
    test::GameResult PlayDaily(const fs::path& folder, const std::string& gap, bool shot = false) {
        test::ScriptText script;
        script.Line("wait 1").Line("click btnDaily").Line("until daily_road 5").Line("wait 0.5");
        for (int tap = 0; tap < 8; ++tap) {
            script.Line("tap").Line("wait " + gap);
            if (shot && tap == 2) {
                script.Line("screenshot " + (folder / "run.png").string());
            }
        }
        script.Line("until run_over 60").Line("wait 1").Line("press btnCollect").Line("until collect 5");
        script.Line("quit");
        test::GameLaunch launch;
        launch.workDir = folder;
        launch.script = script.Text();
        launch.args = {"--headless", "--render", "--seed", "7", "--profile", (folder / "p.db").string()};
        return test::RunGame(launch);
    }

    // The last run's replay, its start's wall-clock time set aside (the only thing two sessions differ
    // in), encoded again.
    std::vector<uint8_t> LastReplay(const fs::path& folder) {
        const test::GameResult dump =
            test::RunWithArgs({"--profile", (folder / "p.db").string(), "--dump-replay", "last"});
        EXPECT_TRUE(dump.exited && dump.exitCode == 0) << dump.Describe();
        const std::vector<uint8_t> bytes(dump.out.begin(), dump.out.end());
        auto decoded = rr::replay::DecodeReplay(bytes);
        if (!std::holds_alternative<rr::replay::Replay>(decoded)) {
            ADD_FAILURE() << "the dumped replay does not decode";
            return {};
        }
        rr::replay::Replay& replay = std::get<rr::replay::Replay>(decoded);
        replay.setup.clockMicros = 0;
        return rr::replay::EncodeReplay(replay);
    }

    test::TempDir dir;
};

TEST_F(DailyGhostTest, TheRunIsTheSameWithAndWithoutItsGhost) {
    const fs::path with = dir.Path() / "with";
    const fs::path without = dir.Path() / "without";
    fs::create_directories(with);
    fs::create_directories(without);
    // The day's best: a short run (37 m), which the later longer run beats in both sessions.
    const test::GameResult first = PlayDaily(with, "0.1");
    ASSERT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
    ASSERT_EQ(first.Events("daily_best").size(), 1u) << first.Describe();
    fs::copy_file(with / "p.db", without / "p.db");
    {
        eng::SystemClock clock;
        eng::SaveStore store(clock);
        ASSERT_TRUE(store.Open(without / "p.db").Usable());
        ASSERT_TRUE(store.Load<std::vector<uint8_t>>(rr::MyDataManager::kDailyBestGhostKey));
        ASSERT_TRUE(store.Delete(rr::MyDataManager::kDailyBestGhostKey));
    }

    const test::GameResult a = PlayDaily(with, "0.4", true);
    const test::GameResult b = PlayDaily(without, "0.4", true);
    ASSERT_TRUE(a.exited && a.exitCode == 0) << a.Describe();
    ASSERT_TRUE(b.exited && b.exitCode == 0) << b.Describe();
    if (a.Events("daily_road").at(0)["day"] != first.Events("daily_road").at(0)["day"] ||
        b.Events("daily_road").at(0)["day"] != first.Events("daily_road").at(0)["day"]) {
        GTEST_SKIP() << "the sessions straddled UTC midnight";
    }
    ASSERT_EQ(a.Events("daily_best").size(), 1u) << a.Describe();
    ASSERT_GT(a.Events("daily_best")[0]["metres"], first.Events("daily_best")[0]["metres"]);
    ASSERT_EQ(a.events.size(), b.events.size());
    for (size_t i = 0; i < a.events.size(); ++i) {
        nlohmann::json ea = a.events[i];
        nlohmann::json eb = b.events[i];
        if (ea["event"] == "saved") {
            ea.erase("path");  // the two profiles' own files
            eb.erase("path");
        }
        EXPECT_EQ(ea, eb) << "event " << i;
    }
    EXPECT_EQ(LastReplay(with), LastReplay(without));

    // The ghost was there to see in one of them.
    const auto shotA = eng::ReadPng((with / "run.png").string());
    const auto shotB = eng::ReadPng((without / "run.png").string());
    ASSERT_TRUE(shotA && shotB);
    ASSERT_EQ(shotA->width, shotB->width);
    int differing = 0;
    for (int y = 0; y < shotA->height; ++y) {
        for (int x = 0; x < shotA->width; ++x) {
            differing += shotA->At(x, y) == shotB->At(x, y) ? 0 : 1;
        }
    }
    EXPECT_GT(differing, 500) << "no ghost in the picture";
}

// The server gets a leader's ghost by re-simulating the leader's replay: the track it writes is the one
// the run recorded as it was played, to the bit.
TEST_F(DailyGhostTest, AReproducedDailyReplayWritesTheTrackItsRunRecorded) {
    const fs::path folder = dir.Path() / "run";
    fs::create_directories(folder);
    const test::GameResult played = PlayDaily(folder, "0.4");
    ASSERT_TRUE(played.exited && played.exitCode == 0) << played.Describe();
    std::vector<uint8_t> recorded;
    {
        eng::SystemClock clock;
        eng::SaveStore store(clock);
        ASSERT_TRUE(store.Open(folder / "p.db").Usable());
        recorded = store.Load<std::vector<uint8_t>>(rr::MyDataManager::kDailyBestGhostKey).value_or(recorded);
    }
    const auto track = rr::GhostTrack::Unpack(recorded);
    ASSERT_TRUE(track);
    EXPECT_GT(track->Size(), 100u);

    const test::GameResult dump =
        test::RunWithArgs({"--profile", (folder / "p.db").string(), "--dump-replay", "last"});
    ASSERT_TRUE(dump.exited && dump.exitCode == 0) << dump.Describe();
    const fs::path replay = folder / "daily.rrpl";
    std::ofstream(replay, std::ios::binary)
        .write(dump.out.data(), static_cast<std::streamsize>(dump.out.size()));
    const fs::path ghost = folder / "ghost.bin";
    const test::GameResult again =
        test::RunWithArgs({"--replay", replay.string(), "--quiet", "--ghost", ghost.string()});
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.Describe();
    std::ifstream in(ghost, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, recorded);
}

// An endless run has no ghost to write: said, with exit 2, and no file.
TEST_F(DailyGhostTest, AnEndlessReplayHasNoGhostToWrite) {
    test::ScriptText script;
    script.Line("wait 1");
    for (int tap = 0; tap < 6; ++tap) {
        script.Line("tap").Line("wait 0.3");
    }
    script.Line("until run_over 60").Line("quit");
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = script.Text();
    launch.args = {"--headless", "--seed", "7", "--profile", (dir.Path() / "p.db").string()};
    const test::GameResult played = test::RunGame(launch);
    ASSERT_TRUE(played.exited && played.exitCode == 0) << played.Describe();
    const test::GameResult dump =
        test::RunWithArgs({"--profile", (dir.Path() / "p.db").string(), "--dump-replay", "last"});
    ASSERT_TRUE(dump.exited && dump.exitCode == 0) << dump.Describe();
    const fs::path replay = dir.Path() / "endless.rrpl";
    std::ofstream(replay, std::ios::binary)
        .write(dump.out.data(), static_cast<std::streamsize>(dump.out.size()));
    const fs::path ghost = dir.Path() / "ghost.bin";
    const test::GameResult again =
        test::RunWithArgs({"--replay", replay.string(), "--quiet", "--ghost", ghost.string()});
    EXPECT_TRUE(again.exited && again.exitCode == 2) << again.Describe();
    EXPECT_EQ(again.ErrLines("was not a daily one").size(), 1u) << again.Describe();
    EXPECT_FALSE(fs::exists(ghost));
}

}  // namespace
