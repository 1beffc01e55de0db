// In a window the game opens on the splash scene (launch.json). Without it, or with it damaged, the game
// stops at once with one message of its own and exit code 2, as for an unplayable play scene.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct SplashDamage {
    const char* name;
    const char* contents;  // nullptr: no launch.json at all
};

void PrintTo(const SplashDamage& param, std::ostream* out) {
    *out << param.name;
}

class SplashSceneTest : public ::testing::TestWithParam<SplashDamage> {};

TEST_P(SplashSceneTest, AWindowStopsWithOneMessageAndExitTwo) {
    test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::copy(fs::path(RR_SOURCE_DIR) / "assets", data, fs::copy_options::recursive);
    fs::remove(data / "launch.json");
    if (GetParam().contents) {
        std::ofstream(data / "launch.json") << GetParam().contents;
    }
    const test::GameResult run =
        test::RunWithArgs({"--data", data.string(), "--profile", (dir.Path() / "p.db").string()});
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    const auto messages = run.ErrLines("recoil-road: ");
    ASSERT_EQ(messages.size(), 1u) << run.Describe();
    EXPECT_NE(messages[0].find((data / "launch.json").string() + " is missing or damaged"), std::string::npos)
        << messages[0];
}

INSTANTIATE_TEST_SUITE_P(Damage, SplashSceneTest,
                         ::testing::Values(SplashDamage{"Missing", nullptr},
                                           SplashDamage{"NotJson", "garbage"},
                                           SplashDamage{"NoObjects", "{}"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
