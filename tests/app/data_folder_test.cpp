// The game reads its scenes from the data folder it is pointed at, and stops with one line when there is
// none.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/support/game_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the games this test starts (they inherit it), and unsets it after.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() { unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
};

test::GameResult Play(const fs::path& profile, std::vector<std::string> extra) {
    test::GameLaunch launch;
    launch.args = {"--headless", "--frames", "30", "--quiet", "--profile", profile.string()};
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    launch.timeout = std::chrono::seconds(30);
    return test::RunGame(launch);
}

class GameDataFolderTest : public ::testing::TestWithParam<bool> {
  protected:
    // A copy of the shipped scenes without the world, so a game that reads them says so.
    fs::path CopyWithoutTheWorld() {
        const fs::path copy = dir.Path() / "data";
        fs::copy(fs::path(RR_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
        fs::remove(copy / "world.json");
        return copy;
    }
    // The game pointed at `folder` by --data, or by RECOIL_ROAD_DATA.
    test::GameResult PlayFrom(const fs::path& folder) {
        if (GetParam()) {
            return Play(dir.Path() / "p.db", {"--data", folder.string()});
        }
        ScopedVariable variable("RECOIL_ROAD_DATA", folder.string());
        return Play(dir.Path() / "p.db", {});
    }

    test::TempDir dir;
};

TEST_P(GameDataFolderTest, TheScenesComeFromTheChosenFolder) {
    const fs::path copy = CopyWithoutTheWorld();
    const test::GameResult run = PlayFrom(copy);
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.ErrLines("cannot read \"" + (copy / "world.json").string() + "\"").size(), 1u)
        << run.Describe();
}

TEST_P(GameDataFolderTest, AFolderWithoutTheScenesStopsTheGameWithOneLine) {
    const fs::path empty = dir.Path() / "empty";
    fs::create_directories(empty);
    const test::GameResult run = PlayFrom(empty);
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    const std::string origin = GetParam() ? "--data" : "RECOIL_ROAD_DATA";
    EXPECT_EQ(run.err, "recoil-road: no game data (a folder holding play.json) was found; looked in " +
                           empty.string() + " (" + origin + "): no play.json in it\n");
    EXPECT_FALSE(fs::exists(dir.Path() / "p.db")) << "nothing is written before the data is found";
}

INSTANTIATE_TEST_SUITE_P(ChosenBy, GameDataFolderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Flag" : "Variable"; });

TEST(GameDataFolder, TheFlagWinsOverTheVariable) {
    test::TempDir dir;
    ScopedVariable variable("RECOIL_ROAD_DATA", (dir.Path() / "nowhere").string());
    const test::GameResult run = Play(dir.Path() / "p.db", {"--data", RR_SOURCE_DIR "/assets"});
    EXPECT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
}

TEST(GameDataFolder, TheBuildTreeFindsTheSourceTreesScenes) {
    test::TempDir dir;
    const test::GameResult run = Play(dir.Path() / "p.db", {});
    EXPECT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    EXPECT_EQ(run.ErrLines("no game data").size(), 0u);
}

}  // namespace
