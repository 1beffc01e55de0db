// Replays of real sessions of the built game: kept in the profile, written out, re-simulated, and refused
// when damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include <fstream>

#include "app/support/game_process.h"
#include "game/replay/replay_codec.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using rr::replay::Replay;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ReplayTest : public ::testing::Test {
  protected:
    // A bot session of `runs` runs with `seed` on this test's profile; the kept replay of `which` run.
    std::vector<uint8_t> PlayAndDump(uint64_t seed, int runs, const std::string& which) {
        const test::GameResult play =
            test::RunWithArgs({"--headless", "--seed", std::to_string(seed), "--autoplay",
                               std::to_string(runs), "--profile", profile.string()});
        EXPECT_TRUE(play.exited && play.exitCode == 0) << play.Describe();
        events = play.events;
        const test::GameResult dump =
            test::RunWithArgs({"--profile", profile.string(), "--dump-replay", which});
        EXPECT_TRUE(dump.exited && dump.exitCode == 0) << dump.Describe();
        return Bytes(dump.out);
    }

    test::GameResult Resimulate(const std::vector<uint8_t>& bytes, std::vector<std::string> extra = {}) {
        const fs::path file = dir.Path() / "run.rrpl";
        WriteFile(file, bytes);
        std::vector<std::string> args = {"--replay", file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunWithArgs(args);
    }

    static rr::replay::Replay Decoded(const std::vector<uint8_t>& bytes) {
        auto decoded = rr::replay::DecodeReplay(bytes);
        EXPECT_TRUE(std::holds_alternative<rr::replay::Replay>(decoded));
        return std::holds_alternative<rr::replay::Replay>(decoded) ? std::get<rr::replay::Replay>(decoded)
                                                                   : rr::replay::Replay{};
    }

    test::TempDir dir;
    fs::path profile = dir.Path() / "profile.db";
    std::vector<nlohmann::json> events;
};

// A seeded bot session is the same in every build, the browser's too (tests/web/replay_cross.mjs plays it
// there): a change to the simulation, the recording, the elementary functions or the float semantics of a
// build shows here first.
TEST_F(ReplayTest, SeededSessionGivesTheGoldenReplay) {
    const Replay last = Decoded(PlayAndDump(7, 3, "last"));
    EXPECT_EQ(last.setup.seed, 7u);
    EXPECT_EQ(last.claim.runIndex, 3u);
    EXPECT_EQ(last.claim.metres, 168);
    EXPECT_EQ(last.claim.frames, 1540u);
    EXPECT_EQ(last.claim.eventHash, 14382139665349548607ull);
}

// The last and the best run re-simulate to the events the session printed, line for line, up to their
// run_over; a claim one metre off is caught, and so is one shifted tap, by the frame it changed.
TEST_F(ReplayTest, KeptReplaysReproduceAndChangedOnesDoNot) {
    const std::vector<uint8_t> last = PlayAndDump(7, 3, "last");
    // Saves are reported when a thread of the store has synced them, so where their lines fall is not the
    // run's doing: they are left out on both sides.
    const auto runEvents = [](const std::vector<nlohmann::json>& all) {
        std::vector<nlohmann::json> kept;
        std::copy_if(all.begin(), all.end(), std::back_inserter(kept), [](const nlohmann::json& event) {
            return event["event"] != "saved" && event["event"] != "save_failed";
        });
        return kept;
    };
    const std::vector<nlohmann::json> session = runEvents(events);
    const test::GameResult again = Resimulate(last);
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.Describe();
    const std::vector<nlohmann::json> replayed = runEvents(again.events);
    ASSERT_LE(replayed.size(), session.size());
    EXPECT_EQ(replayed.back()["event"], "run_over");
    for (size_t i = 0; i < replayed.size(); ++i) {
        EXPECT_EQ(replayed[i], session[i]) << i;
    }
    const std::vector<uint8_t> bestBytes = PlayAndDump(7, 0, "best");
    const test::GameResult best = Resimulate(bestBytes);
    EXPECT_TRUE(best.exited && best.exitCode == 0) << best.Describe();

    // The whole session's frames with the first run's claim: the re-simulation stops at that run's end.
    Replay firstOfThree = Decoded(last);
    firstOfThree.claim = Decoded(bestBytes).claim;
    ASSERT_EQ(firstOfThree.claim.runIndex, 1u);
    const test::GameResult first = Resimulate(rr::replay::EncodeReplay(firstOfThree));
    EXPECT_TRUE(first.exited && first.exitCode == 0) << first.Describe();
    EXPECT_EQ(first.Events("run_over").size(), 1u);

    Replay claimedMore = Decoded(last);
    claimedMore.claim.metres += 1;
    const test::GameResult off = Resimulate(rr::replay::EncodeReplay(claimedMore));
    EXPECT_TRUE(off.exited && off.exitCode == 5) << off.Describe();
    EXPECT_EQ(off.ErrLines("did not reproduce: 168 m").size(), 1u) << off.Describe();

    Replay shifted = Decoded(last);
    // The first press that starts a run in the second run's time, moved by a pixel.
    const uint32_t secondRun = 600;
    for (auto& input : shifted.inputs) {
        if (input.frame > secondRun && input.kind == rr::replay::FrameInput::Kind::Press) {
            input.y += 200;
            break;
        }
    }
    const test::GameResult moved = Resimulate(rr::replay::EncodeReplay(shifted));
    EXPECT_TRUE(moved.exited && moved.exitCode == 5) << moved.Describe();
    EXPECT_EQ(moved.ErrLines("its events parted by frame").size(), 1u) << moved.Describe();
}

// A run with the window in the background in the middle: the pause is part of the replay.
TEST_F(ReplayTest, ARunPausedInTheBackgroundReproduces) {
    test::ScriptText script;
    script.Line("wait 1").Line("tap").Line("wait 0.4").Line("background 1.5").Line("key escape");
    for (int tap = 0; tap < 5; ++tap) {
        script.Line("tap").Line("wait 0.4");
    }
    script.Line("until run_over 60").Line("quit");
    test::GameLaunch launch;
    launch.workDir = dir.Path();
    launch.script = script.Text();
    launch.args = {"--headless", "--seed", "11", "--profile", profile.string()};
    const test::GameResult play = test::RunGame(launch);
    ASSERT_TRUE(play.exited && play.exitCode == 0) << play.Describe();
    ASSERT_EQ(play.Events("run_over").size(), 1u) << play.Describe();
    const test::GameResult dump = test::RunWithArgs({"--profile", profile.string(), "--dump-replay", "last"});
    const std::vector<uint8_t> bytes = Bytes(dump.out);
    const Replay recorded = Decoded(bytes);
    std::vector<rr::replay::FrameInput::Kind> focus;
    for (const auto& input : recorded.inputs) {
        if (input.kind == rr::replay::FrameInput::Kind::FocusLost ||
            input.kind == rr::replay::FrameInput::Kind::FocusBack) {
            focus.push_back(input.kind);
        }
    }
    EXPECT_EQ(focus, (std::vector{rr::replay::FrameInput::Kind::FocusLost,
                                  rr::replay::FrameInput::Kind::FocusBack}));

    const test::GameResult again = Resimulate(bytes);
    ASSERT_TRUE(again.exited && again.exitCode == 0) << again.Describe();
    // (Whether the re-simulation's pause save is reported before its run ends depends on when the store's
    // thread syncs it, so its line is not looked for.)
    EXPECT_EQ(again.Events("run_over").front(), play.Events("run_over").front());
}

// Watched in a window, a replay plays at the pace it was recorded (never faster: a lower bound only) and
// gives the events and the verdict of --replay.
TEST_F(ReplayTest, AWatchedReplayPlaysAtItsOwnPaceToTheSameEvents) {
    const std::vector<uint8_t> bytes = PlayAndDump(7, 1, "last");
    const Replay run = Decoded(bytes);
    double seconds = 0;
    for (const uint32_t ticks : run.stepTicks) {
        seconds += static_cast<double>(ticks) / run.ticksPerSecond;
    }
    const test::GameResult replayed = Resimulate(bytes);
    const auto started = std::chrono::steady_clock::now();
    const fs::path file = dir.Path() / "watched.rrpl";
    WriteFile(file, bytes);
    const test::GameResult watched = test::RunWithArgs({"--watch", file.string(), "--size", "270x480"});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(watched.exited && watched.exitCode == 0) << watched.Describe();
    EXPECT_EQ(watched.ErrLines("reproduced: 172 m").size(), 1u) << watched.Describe();
    EXPECT_EQ(watched.events, replayed.events);
    EXPECT_GE(took.count(), 0.95 * seconds);
}

TEST_F(ReplayTest, ReplaysOfAnotherBuildOrOtherDataAreNamed) {
    const std::vector<uint8_t> last = PlayAndDump(3, 1, "last");
    Replay other = Decoded(last);
    other.gameVersion = "0.0";
    const test::GameResult version = Resimulate(rr::replay::EncodeReplay(other));
    EXPECT_TRUE(version.exited && version.exitCode == 6) << version.Describe();
    EXPECT_EQ(version.ErrLines("was made by version 0.0 of the game").size(), 1u) << version.Describe();

    const fs::path data = dir.Path() / "data";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
    std::ofstream(data / "extra.json") << "{}";
    const test::GameResult scene = Resimulate(last, {"--data", data.string()});
    EXPECT_TRUE(scene.exited && scene.exitCode == 7) << scene.Describe();
}

// Whatever is wrong with the file: one message naming it, exit 2, no crash and no time spent.
TEST_F(ReplayTest, BadFilesGetOneMessageAndExitTwo) {
    const std::vector<uint8_t> good = PlayAndDump(3, 1, "last");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 1;
    const std::vector<Case> cases = {
        {"empty", {}, "does not begin as a replay does"},
        {"text", Bytes("{\"event\":\"run_over\"}"), "does not begin as a replay does"},
        {"cut", std::vector<uint8_t>(good.begin(), good.end() - 3), "checksum does not match"},
        {"flipped", flipped, "checksum does not match"},
        {"huge", std::vector<uint8_t>(rr::replay::kMaxReplayBytes + 1, 'R'), "larger than a replay may be"},
    };
    for (const Case& c : cases) {
        const test::GameResult run = Resimulate(c.bytes);
        EXPECT_TRUE(run.exited && run.exitCode == 2) << c.name << "\n" << run.Describe();
        EXPECT_EQ(run.ErrLines("recoil-road: the replay").size(), 1u) << c.name << "\n" << run.Describe();
        EXPECT_EQ(run.ErrLines(c.message).size(), 1u) << c.name << "\n" << run.Describe();
        EXPECT_TRUE(run.events.empty()) << c.name;
    }
}

TEST_F(ReplayTest, AProfileWithoutRunsHasNoReplayToDump) {
    for (const char* which : {"best", "last"}) {
        const test::GameResult dump =
            test::RunWithArgs({"--profile", profile.string(), "--dump-replay", which});
        EXPECT_TRUE(dump.exited && dump.exitCode == 2) << dump.Describe();
        EXPECT_EQ(dump.ErrLines(std::string("keeps no replay of its ") + which + " run yet").size(), 1u)
            << dump.Describe();
        EXPECT_TRUE(dump.out.empty());
    }
    const test::GameResult bad = test::RunWithArgs({"--profile", profile.string(), "--dump-replay", "first"});
    EXPECT_TRUE(bad.exited && bad.exitCode == 2) << bad.Describe();
}

}  // namespace
