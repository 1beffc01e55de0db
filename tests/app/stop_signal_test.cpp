// A signal that asks the game to stop (a service manager's SIGTERM, Ctrl-C's SIGINT, a closed terminal's
// SIGHUP) quits it as closing the window would: the profile is saved with reason "quit" and the game
// exits 0, headless and in a window.
#include <gtest/gtest.h>

#include <ostream>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct StopCase {
    const char* name;
    int signal;
    bool headless;
};

void PrintTo(const StopCase& param, std::ostream* out) {
    *out << param.name;
}

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalTest, SavesTheProfileAndExitsNormally) {
    test::TempDir dir;
    const fs::path profile = dir.Path() / "p.db";
    test::GameLaunch launch;
    launch.args = {"--autoplay", "1000", "--events", "--profile", profile.string()};
    if (GetParam().headless) {
        launch.args.push_back("--headless");
    }
    launch.requestSignal = GetParam().signal;
    // After the first collect's save the run's coins are stored; the signal comes while the next run plays.
    launch.killAfter = [](const nlohmann::json& event) -> std::optional<std::chrono::microseconds> {
        if (event["event"] == "saved" && event["reason"] != "pause") {
            return 0us;
        }
        return std::nullopt;
    };
    const test::GameResult run = test::RunGame(launch);
    ASSERT_TRUE(run.killedOnRequest) << run.Describe();
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    const auto saves = run.Events("saved");
    ASSERT_FALSE(saves.empty()) << run.Describe();
    EXPECT_EQ(saves.back()["reason"], "quit") << run.Describe();
    EXPECT_EQ(test::DumpProfile(profile)["lCoins"], saves.back()["coins"]);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StopSignalTest,
    ::testing::Values(StopCase{"TermHeadless", SIGTERM, true}, StopCase{"IntHeadless", SIGINT, true},
                      StopCase{"HupHeadless", SIGHUP, true}, StopCase{"TermInAWindow", SIGTERM, false},
                      StopCase{"IntInAWindow", SIGINT, false}, StopCase{"HupInAWindow", SIGHUP, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
