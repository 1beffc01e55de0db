// SIGKILL at random moments of scripted sessions on one profile: afterwards the profile always opens and
// holds at least the coins and the best of the last checkpoint the game reported, and the replay of its best.
// RR_KILL_ROUNDS sets how many moments (20 by default; 200 for a long run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/support/game_process.h"
#include "engine/core/random.h"
#include "game/replay/replay_codec.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

int KillRounds() {
    const char* rounds = std::getenv("RR_KILL_ROUNDS");
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 20;
}

// Runs, collects, a sound switch and tank choices: nothing in it spends coins, so neither the coins nor
// the best may ever go down, and every step of it saves.
std::string SessionScript() {
    test::ScriptText script;
    // Without adverts there is no interstitial and no hourly popup in the way of the next run.
    script.Line("ads fill off");
    for (int run = 0; run < 3; ++run) {
        // Tank 1 carries one more shell than tank 0.
        script.PlayRun(7).Line("wait 0.5").Line("press btnCollect").Line("wait 1.5");
        script.Line("press btnAudio").Line("wait 0.2");
        script.Line("press btnShop").Line("wait 0.3").Line(run % 2 ? "press btnTank0" : "press btnTank1");
        script.Line("wait 0.3").Line("press btnShop").Line("wait 0.3");
    }
    return script.Line("quit").Text();
}

struct Checkpoint {
    int64_t coins = 0;
    int64_t best = 0;
};

class KillTest : public ::testing::Test {
  protected:
    test::GameLaunch Session(uint64_t seed) const {
        test::GameLaunch launch;
        launch.workDir = dir.Path();
        launch.script = SessionScript();
        // The sessions alternate between tank 0 and tank 1, so both are unlocked from the start.
        launch.args = {"--headless", "--seed", std::to_string(seed), "--profile", profile.string()};
        launch.timeout = std::chrono::seconds(60);
        return launch;
    }

    void ExpectProfileHolds(const Checkpoint& floor, const std::string& when) {
        test::GameResult dumpRun;
        const nlohmann::json fields = test::DumpProfile(profile, &dumpRun);
        ASSERT_TRUE(fields.is_object()) << when << ": the profile did not open\n" << dumpRun.Describe();
        EXPECT_TRUE(dumpRun.ErrLines("set aside").empty()) << when << "\n" << dumpRun.Describe();
        EXPECT_GE(fields["lCoins"].get<int64_t>(), floor.coins) << when;
        EXPECT_GE(fields["lBestScore"].get<int64_t>(), floor.best) << when;
        held = {fields["lCoins"].get<int64_t>(), fields["lBestScore"].get<int64_t>()};
        ExpectBestHasItsReplay(held.best, when);
    }

    // The stored best always comes with the replay of the run that set it (both land in one checkpoint).
    void ExpectBestHasItsReplay(int64_t best, const std::string& when) {
        const test::GameResult dump =
            test::RunWithArgs({"--profile", profile.string(), "--dump-replay", "best"});
        if (best == 0) {
            EXPECT_EQ(dump.exitCode, 2) << when << ": a replay of a best that was never set\n"
                                        << dump.Describe();
            return;
        }
        ASSERT_TRUE(dump.exited && dump.exitCode == 0) << when << "\n" << dump.Describe();
        const auto decoded = rr::replay::DecodeReplay(std::vector<uint8_t>(dump.out.begin(), dump.out.end()));
        ASSERT_TRUE(std::holds_alternative<rr::replay::Replay>(decoded)) << when;
        EXPECT_EQ(std::get<rr::replay::Replay>(decoded).claim.metres, best) << when;
    }

    test::TempDir dir;
    fs::path profile = dir.Path() / "profile.db";
    Checkpoint held;
};

TEST_F(KillTest, ProfileSurvivesSigkillAtRandomMomentsWithEveryReportedCheckpoint) {
    const test::GameResult setUp =
        test::RunWithArgs({"--profile", profile.string(), "--set",
                           "bLockTankState=true,true,false,false,false,false,false", "--dump-profile"});
    ASSERT_TRUE(setUp.exited && setUp.exitCode == 0) << setUp.Describe();

    // One whole session first: it must save along the way, and it gives the span the moments fall in.
    const auto start = std::chrono::steady_clock::now();
    const test::GameResult whole = test::RunGame(Session(1));
    const auto span =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(whole.exited && whole.exitCode == 0) << whole.Describe();
    ASSERT_GE(whole.Events("saved").size(), 3u) << whole.Describe();
    ASSERT_GE(whole.Events("collect").size(), 3u) << whole.Describe();
    ASSERT_NO_FATAL_FAILURE(ExpectProfileHolds({}, "after a whole session"));

    eng::Random moments(0x5EED);
    const int rounds = KillRounds();
    int killed = 0;
    int killedAfterASave = 0;
    for (int round = 0; round < rounds; ++round) {
        test::GameLaunch launch = Session(static_cast<uint64_t>(round) + 2);
        // Half the moments fall anywhere in the session's wall time; the other half just after an event
        // chosen at random, where the saves are.
        if (round % 2 == 0) {
            launch.killAt = std::chrono::microseconds(
                static_cast<int64_t>(moments.Value() * 1.2f * static_cast<float>(span.count())));
        } else {
            const int target = moments.Range(0, static_cast<int>(whole.events.size()));
            const auto delay = std::chrono::microseconds(moments.Range(0, 3000));
            auto seen = std::make_shared<int>(0);
            launch.killAfter = [target, delay,
                                seen](const nlohmann::json&) -> std::optional<std::chrono::microseconds> {
                return (*seen)++ == target ? std::optional(delay) : std::nullopt;
            };
        }
        const test::GameResult run = test::RunGame(launch);
        const std::string when = "round " + std::to_string(round);
        ASSERT_FALSE(run.timedOut) << when << "\n" << run.Describe();
        ASSERT_TRUE(run.killedOnRequest || (run.exited && run.exitCode == 0)) << when << "\n"
                                                                              << run.Describe();

        Checkpoint floor = held;
        const auto saves = run.Events("saved");
        if (!saves.empty()) {
            floor = {saves.back()["coins"].get<int64_t>(), saves.back()["best"].get<int64_t>()};
            EXPECT_GE(floor.coins, held.coins) << when << ": a checkpoint lost coins";
            EXPECT_GE(floor.best, held.best) << when << ": a checkpoint lowered the best";
        }
        killed += run.killedOnRequest;
        killedAfterASave += run.killedOnRequest && !saves.empty();
        ASSERT_NO_FATAL_FAILURE(ExpectProfileHolds(floor, when));
    }
    RecordProperty("sessions_cut", killed);
    RecordProperty("sessions_cut_after_a_checkpoint", killedAfterASave);
    // The moments must really cut sessions, several of them after progress was saved.
    EXPECT_GE(killed, rounds / 2);
    EXPECT_GE(killedAfterASave, rounds / 4);
}

}  // namespace
