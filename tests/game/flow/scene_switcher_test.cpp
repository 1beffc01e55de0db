/*
 * Drives SceneSwitcher through both of its ways to change scene and through its refusals, then
 * checks how SceneDirectory turns scene names into paths. An asynchronous load spreads reading and
 * building over frames while the old scene stays; a load at once swaps at the end of the current
 * frame. HeldSceneReads fixes the moment a file is read where a test depends on it.
 */
#include "game/flow/scene_switcher.h"

#include <gtest/gtest.h>

#include "tests/game/flow/held_scene_reads.h"
#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

class SceneSwitcherTest : public SceneFiles {
  protected:
    // The engine belongs to the base class and is already built when this reference is bound.
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
};

TEST_F(SceneSwitcherTest, AnAsynchronousLoadKeepsTheFramesGoingAndThenReplacesTheScene) {
    WriteScene("Big", PlainObjects("Big", 50));
    engine.CreateRoot("Old");
    engine.CreateRoot("Kept").SetKeepOnLoad(true);
    switcher.SetNodeBudget(10);
    ASSERT_TRUE(switcher.LoadSceneAsync("Big"));
    EXPECT_TRUE(switcher.Loading());
    EXPECT_EQ(switcher.LoadingName(), "Big");

    int framesWhileLoading = 0;
    // The condition is checked before each tick, so the old scene must be whole on every frame
    // that still reports loading, with nothing of the new one visible.
    ASSERT_TRUE(RunUntil([&] {
        if (switcher.Loading()) {
            ++framesWhileLoading;
            EXPECT_NE(engine.Find("Old"), nullptr);
            EXPECT_EQ(engine.Find("Big0"), nullptr);
        }
        return !switcher.Loading();
    }));
    // 50 nodes at 10 a frame take five frames of building after the file has been read.
    EXPECT_GE(framesWhileLoading, 5);
    EXPECT_EQ(engine.Find("Old"), nullptr);
    EXPECT_NE(engine.Find("Kept"), nullptr);
    EXPECT_NE(engine.Find("Big0"), nullptr);
    EXPECT_NE(engine.Find("Big49"), nullptr);
}

TEST_F(SceneSwitcherTest, ALoadAtOnceSwitchesAtTheEndOfTheFrame) {
    WriteScene("Small", PlainObjects("Small", 3));
    engine.CreateRoot("Old");
    ASSERT_TRUE(switcher.LoadScene("Small"));
    // LoadScene has accepted the request, but the swap waits for the frame below.
    EXPECT_NE(engine.Find("Old"), nullptr);
    Frame();
    EXPECT_EQ(engine.Find("Old"), nullptr);
    EXPECT_NE(engine.Find("Small2"), nullptr);
}

TEST_F(SceneSwitcherTest, ProblemsLeaveTheCurrentSceneWithOneLineEach) {
    WriteScene("Empty", R"({"objects": []})");
    WriteScene("Broken", R"({"objects": [ {"name": )");
    engine.CreateRoot("Old");

    EXPECT_FALSE(switcher.LoadSceneAsync("Nowhere"));
    EXPECT_FALSE(switcher.LoadScene("Nowhere"));
    EXPECT_EQ(log.Count("no scene is named \"Nowhere\""), 2);

    // A load at once reports an empty scene through its return value, whereas the asynchronous
    // load of the broken file below is accepted and fails later.
    EXPECT_FALSE(switcher.LoadScene("Empty"));
    // The broken file is read, and its problem logged, only after the log has been looked at here.
    HeldSceneReads reads(switcher);
    ASSERT_TRUE(switcher.LoadSceneAsync("Broken"));
    // One load at a time: the second request is refused, and the log names the scene still
    // pending, not the refused one.
    EXPECT_FALSE(switcher.LoadSceneAsync("Empty"));
    EXPECT_TRUE(log.Contains("\"Broken\" is still loading"));
    reads.ReadNext();
    Frame();
    EXPECT_FALSE(switcher.Loading());
    EXPECT_TRUE(log.Contains("the scene \"Broken\" has no objects"));
    // One more frame shows that the failed load leaves no late switch behind.
    Frame();
    EXPECT_NE(engine.Find("Old"), nullptr);
}

TEST(SceneDirectory, NamesTheGamesScenesAndResolvesFilesAgainstItsRoot) {
    eng::LogCapture log;
    eng::Engine engine;
    SceneDirectory& directory = engine.Service<SceneDirectory>();
    // Until the app points it at the data folder, relative names stay relative to the working directory.
    EXPECT_EQ(directory.PathOf("Play"), "play.json");
    directory.SetRoot("/data/scenes");
    EXPECT_EQ(directory.PathOf("Loading"), "/data/scenes/loading.json");
    EXPECT_EQ(directory.PathOf("Launch"), "/data/scenes/launch.json");
    // An absolute path is used as it is, while a relative one, as for Extra below, is joined to
    // the root.
    directory.Set("Play", "/elsewhere/play.json");
    EXPECT_EQ(directory.PathOf("Play"), "/elsewhere/play.json");
    directory.Set("Extra", "more/extra.json");
    EXPECT_EQ(directory.PathOf("Extra"), "/data/scenes/more/extra.json");
    // Names are matched by case, so "play" does not find "Play".
    EXPECT_EQ(directory.PathOf("play"), std::nullopt);
    EXPECT_EQ(log.Count("no scene is named \"play\""), 1);
}

}  // namespace
}  // namespace rr
