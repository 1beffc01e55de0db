#include "game/flow/game_start_load.h"

#include <gtest/gtest.h>

#include "game/flow/scene_switcher.h"
#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

using GameStartLoadTest = SceneFiles;

TEST_F(GameStartLoadTest, TheLaunchSceneLoadsPlayWhileItKeepsRunningAndIsThenReplaced) {
    WriteScene("Play", PlainObjects("PlayObject", 400));
    eng::Node& launch = engine.CreateRoot("Launch");
    launch.AddComponent<GameStartLoad>();
    Frame();
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
    EXPECT_EQ(switcher.LoadingName(), "Play");
    int framesWithLaunch = 0;
    ASSERT_TRUE(RunUntil([&] {
        framesWithLaunch += engine.Find("Launch") ? 1 : 0;
        return engine.Find("PlayObject0") != nullptr;
    }));
    // 400 objects at the default budget take two frames or more after the file is read.
    EXPECT_GE(framesWithLaunch, 2);
    EXPECT_EQ(engine.Find("Launch"), nullptr);
    EXPECT_NE(engine.Find("PlayObject399"), nullptr);
}

TEST_F(GameStartLoadTest, TheGamesOwnLaunchSceneHasAGameStartLoad) {
    const std::string path = std::string(RR_SOURCE_DIR) + "/assets/launch.json";
    engine.Service<SceneDirectory>().Set("Launch", path);
    ASSERT_TRUE(engine.Service<SceneSwitcher>().LoadScene("Launch"));
    WriteScene("Play", PlainObjects("PlayObject", 1));
    ASSERT_TRUE(RunUntil([&] { return engine.Find("PlayObject0") != nullptr; }));
    EXPECT_FALSE(log.Contains("launch.json"));
}

}  // namespace
}  // namespace rr
