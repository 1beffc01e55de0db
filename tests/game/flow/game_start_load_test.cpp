#include "game/flow/game_start_load.h"

#include <gtest/gtest.h>

#include "game/flow/scene_switcher.h"
#include "tests/game/flow/held_scene_reads.h"
#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

using GameStartLoadTest = SceneFiles;

TEST_F(GameStartLoadTest, TheLaunchSceneLoadsPlayWhileItKeepsRunningAndIsThenReplaced) {
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
    HeldSceneReads reads(switcher);
    WriteScene("Play", PlainObjects("PlayObject", 400));
    eng::Node& launch = engine.CreateRoot("Launch");
    launch.AddComponent<GameStartLoad>();
    Frame();
    EXPECT_EQ(switcher.LoadingName(), "Play");
    ASSERT_EQ(reads.Held(), 1u);
    // However long the file takes to read, the frames go on and the launch scene stays.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        ASSERT_NE(engine.Find("Launch"), nullptr) << frame;
        EXPECT_EQ(engine.Find("PlayObject0"), nullptr) << frame;
    }
    // Then 400 objects at the default budget of 200 a frame: half of them in the first frame, the launch
    // scene still showing, the rest and the hand-over in the second.
    reads.ReadNext();
    Frame();
    EXPECT_NE(engine.Find("Launch"), nullptr);
    EXPECT_EQ(engine.Find("PlayObject0"), nullptr);
    EXPECT_FLOAT_EQ(switcher.Progress(), 200.0f / 401.0f);  // the hand-over counts as one more step
    Frame();
    EXPECT_EQ(engine.Find("Launch"), nullptr);
    EXPECT_NE(engine.Find("PlayObject0"), nullptr);
    EXPECT_NE(engine.Find("PlayObject399"), nullptr);
    EXPECT_FALSE(switcher.Loading());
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
