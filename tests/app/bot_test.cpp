#include "app/bot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_run_manager.h"
#include "game/tank/role_controller.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRuns = 3;

// Plays `kRuns` runs on the tank's flat test road and returns them; the frames in which a shell was fired
// go to `shotFrames` when given.
std::vector<Bot::Run> PlayRuns(uint64_t seed, int& shotsFired, double tapsPerSecond = 0,
                               std::vector<int>* shotFrames = nullptr) {
    test::TempDir folder;
    test::PrepareFreshGame(folder);
    eng::Engine engine;
    engine.GetRandom().Seed(seed);
    eng::SceneLoader().LoadInto(engine,
                                std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                    std::string(RR_SOURCE_DIR) + "/tests/game/tank/tank_test_ground.json")));
    Bot::Hooks hooks;
    hooks.freeTapPoint = [] { return eng::Vec2(540, 500); };
    hooks.collect = [&engine] {
        return engine.Service<eng::UISystem>().Press("btnCollect") == eng::PressResult::Clicked;
    };
    Bot bot(engine, seed, kRuns, hooks, tapsPerSecond);
    shotsFired = 0;
    for (int frame = 0; frame < 60 * 60 * 5 && !bot.Finished(); ++frame) {
        // The hourly reward popup would hold the menu; take it as a player would.
        engine.Service<eng::UISystem>().Press("btnHourCollect");
        bot.Update();
        const int before = PlayDatas::N_nBullet;
        engine.Tick(kFrame);
        if (PlayDatas::N_nBullet < before) {
            ++shotsFired;
            if (shotFrames) {
                shotFrames->push_back(frame);
            }
        }
    }
    EXPECT_TRUE(bot.Finished());
    return bot.Runs();
}

TEST(BotTest, PlaysRunsForwardAndCollectsBetweenThem) {
    int shots = 0;
    const std::vector<Bot::Run> runs = PlayRuns(5, shots);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kRuns));
    int counted = 0;
    for (const Bot::Run& run : runs) {
        EXPECT_GT(run.metres, 10) << "the recoil threw the tank forward";
        EXPECT_EQ(run.shots, 5) << "a new profile's five shells";
        counted += run.shots;
    }
    // Compares the bot's own tally, 3 x 5 = 15, with the drops seen in the bullet counter.
    EXPECT_EQ(counted, shots);
}

// A finger drumming at a rate: every shell of a run fired that many times a second of game time, down to
// the fastest, a frame down and a frame up.
TEST(BotTest, WithATapRateItFiresAtThatRate) {
    for (const double rate : {Bot::kMostTapsPerSecond, 12.0, 5.0, 1.0}) {
        SCOPED_TRACE(rate);
        int shots = 0;
        std::vector<int> frames;
        const std::vector<Bot::Run> runs = PlayRuns(5, shots, rate, &frames);
        ASSERT_EQ(runs.size(), static_cast<size_t>(kRuns));
        const int gap = static_cast<int>(std::lround(60 / rate));
        size_t first = 0;  // the run's first shot in `frames`
        for (const Bot::Run& run : runs) {
            ASSERT_GE(run.shots, 2);
            ASSERT_LE(first + static_cast<size_t>(run.shots), frames.size());
            for (size_t i = first + 1; i < first + static_cast<size_t>(run.shots); ++i) {
                EXPECT_GE(frames[i] - frames[i - 1], gap) << "shot " << i;
                EXPECT_LE(frames[i] - frames[i - 1], gap + 1) << "shot " << i;
            }
            first += static_cast<size_t>(run.shots);
        }
    }
}

TEST(BotTest, SameSeedReplaysTheSameRuns) {
    int shots = 0;
    const std::vector<Bot::Run> first = PlayRuns(11, shots);
    const std::vector<Bot::Run> second = PlayRuns(11, shots);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].metres, second[i].metres) << "run " << i;
    }
}

TEST(BotTest, GivesUpARunThatHasNotEndedAfter120SecondsOfGameTimeInOneLine) {
    eng::Engine engine;  // nothing to play with: no run can start, let alone end
    Bot bot(engine, 1, 1, {});
    const auto frame = [&] {
        bot.Update();
        engine.Tick(kFrame);
    };
    ::testing::internal::CaptureStderr();
    // With the limit at 120 this is 7199 frames, so the single tick after the check below
    // completes the 7200.
    const int framesWithin = static_cast<int>(Bot::kRunTimeLimit * 60) - 1;
    for (int i = 0; i < framesWithin; ++i) {
        frame();
    }
    bot.Update();
    EXPECT_FALSE(bot.Finished()) << "a frame before the limit";
    engine.Tick(kFrame);
    frame();
    frame();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bot.Finished());
    EXPECT_TRUE(bot.GaveUp());
    // The whole of stderr is compared, so a line repeated in the second extra frame would fail
    // here.
    EXPECT_EQ(err,
              "recoil-road: --autoplay: run 1 did not end within 120 s of game time; the bot gives up\n");
    EXPECT_TRUE(bot.Runs().empty());
}

}  // namespace
}  // namespace rr
