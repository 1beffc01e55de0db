/*
 * Checks the waiting screen between scenes: how its label text cycles, and when it asks for the
 * scene named in a static string. The text rule is tested alone as a plain function; the rest runs
 * in an engine, with a tiny two-object target scene written to disk first. Control passes from the
 * loading scene's timers to the scene switcher, which replaces the loading scene once the target
 * has been read and built.
 */
#include "game/flow/loading_scene.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "game/flow/scene_global.h"
#include "game/flow/scene_switcher.h"
#include "tests/game/flow/held_scene_reads.h"
#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

// The last four rows are texts outside the cycle, among them one dot too many and a lower-case
// first letter: the match is on the whole text, and no match returns it unchanged.
TEST(LoadingText, StepsThroughTheFourTextsAndLeavesOthersAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"Loading", "Loading."},
        {"Loading.", "Loading.."},
        {"Loading..", "Loading..."},
        {"Loading...", "Loading"},
        {"Loading....", "Loading...."},
        {"Please wait", "Please wait"},
        {"", ""},
        {"loading", "loading"},
    };
    for (const auto& [from, to] : cases) {
        EXPECT_EQ(LoadingScene::NextLoadingText(from), to) << from;
    }
}

class LoadingSceneTest : public SceneFiles {
  protected:
    void SetUp() override {
        SceneFiles::SetUp();
        // The name is static and outlives the fixture, so it is set for every test here and
        // cleared again in TearDown.
        SceneGlobal::STR_LOADSCENE = "Target";
        WriteScene("Target", PlainObjects("Target", 2));
    }
    void TearDown() override { SceneGlobal::STR_LOADSCENE.clear(); }

    // The label gets its text before the first frame, because that frame already advances it:
    // "Loading" reads "Loading." after one Frame.
    LoadingScene& AddLoadingScene(const char* text) {
        eng::Node& root = engine.CreateRoot("Loading");
        label = &root.CreateChild("Label").AddComponent<eng::UILabel>();
        label->SetText(text);
        auto& scene = root.AddComponent<LoadingScene>();
        scene.lblLoading = label;
        return scene;
    }

    eng::UILabel* label = nullptr;
};

TEST_F(LoadingSceneTest, ALabelStartingAtTheLastTextShowsTheFirstAfterTheFirstCall) {
    AddLoadingScene("Loading...");
    Frame();
    EXPECT_EQ(label->Text(), "Loading");
}

TEST_F(LoadingSceneTest, TheLabelAdvancesEveryPointThreeSecondsAndTheLoadIsAskedForAtHalfASecond) {
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
    // The named scene's file stays unread until the label has been watched, so the loading scene is there
    // throughout however fast the worker thread would have been.
    HeldSceneReads reads(switcher);
    AddLoadingScene("Loading");
    engine.GetTime().timeScale = 0;  // a previous scene paused the game
    Frame();
    EXPECT_EQ(engine.GetTime().timeScale, 1);
    const double start = engine.GetTime().time;
    EXPECT_EQ(label->Text(), "Loading.");
    std::vector<std::pair<double, std::string>> changes;
    double askedAt = -1;
    // 0.75 s takes in the changes at 0.3 and 0.6 and the request at 0.5, but ends before a third
    // change at 0.9.
    while (engine.GetTime().time - start < 0.75) {
        const std::string before = label->Text();
        Frame();
        ASSERT_NE(engine.Find("Loading"), nullptr);
        if (label->Text() != before) {
            changes.emplace_back(engine.GetTime().time - start, label->Text());
        }
        // The negative start value lets only the first frame with a load under way be recorded.
        if (askedAt < 0 && switcher.Loading()) {
            askedAt = engine.GetTime().time - start;
            EXPECT_EQ(switcher.LoadingName(), "Target");
        }
    }
    ASSERT_EQ(changes.size(), 2u);
    // A change is noticed only after the frame it falls in, so it may be seen up to one frame
    // late.
    EXPECT_NEAR(changes[0].first, 0.3, kFrame + 1e-3);
    EXPECT_EQ(changes[0].second, "Loading..");
    EXPECT_NEAR(changes[1].first, 0.6, kFrame + 1e-3);
    EXPECT_EQ(changes[1].second, "Loading...");
    EXPECT_NEAR(askedAt, 0.5, kFrame + 1e-3);
    ASSERT_EQ(reads.Held(), 1u);

    // Once the file is read, its two objects are built and replace the loading scene in the next frame.
    reads.ReadNext();
    Frame();
    EXPECT_EQ(engine.Find("Loading"), nullptr);
    EXPECT_NE(engine.Find("Target1"), nullptr);
    EXPECT_FALSE(switcher.Loading());
}

TEST_F(LoadingSceneTest, TheLoadingSceneIsReplacedByTheNamedScene) {
    AddLoadingScene("Loading");
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Target0") != nullptr; }));
    EXPECT_EQ(engine.Find("Loading"), nullptr);
}

TEST_F(LoadingSceneTest, AnUnsetSceneNameLeavesTheLoadingSceneWithOneLine) {
    SceneGlobal::STR_LOADSCENE.clear();
    AddLoadingScene("Loading");
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_NE(engine.Find("Loading"), nullptr);
    // One line over sixty frames shows that the failed request is not repeated each frame.
    EXPECT_EQ(log.Count("no scene is named \"\""), 1);
}

TEST_F(LoadingSceneTest, WithoutALabelItStillLoads) {
    // The label is taken away before the first frame, so no text step ever has one to write to.
    AddLoadingScene("Loading").lblLoading = nullptr;
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Target0") != nullptr; }));
}

}  // namespace
}  // namespace rr
