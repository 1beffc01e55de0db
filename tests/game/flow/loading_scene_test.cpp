#include "game/flow/loading_scene.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "game/flow/scene_global.h"
#include "game/flow/scene_switcher.h"
#include "tests/game/flow/scene_files.h"

namespace rr {
namespace {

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
        SceneGlobal::STR_LOADSCENE = "Target";
        WriteScene("Target", PlainObjects("Target", 2));
    }
    void TearDown() override { SceneGlobal::STR_LOADSCENE.clear(); }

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
    AddLoadingScene("Loading");
    engine.GetTime().timeScale = 0;  // a previous scene paused the game
    Frame();
    EXPECT_EQ(engine.GetTime().timeScale, 1);
    const double start = engine.GetTime().time;
    EXPECT_EQ(label->Text(), "Loading.");
    SceneSwitcher& switcher = engine.Service<SceneSwitcher>();
    std::vector<std::pair<double, std::string>> changes;
    double askedAt = -1;
    // The named scene is read on a worker thread and may replace this one soon after it is asked for;
    // the label is only looked at while its scene is still there.
    bool replaced = false;
    while (engine.GetTime().time - start < 0.75) {
        const std::string before = label->Text();
        Frame();
        if (engine.Find("Loading") == nullptr) {
            replaced = true;
            break;
        }
        if (label->Text() != before) {
            changes.emplace_back(engine.GetTime().time - start, label->Text());
        }
        if (askedAt < 0 && switcher.Loading()) {
            askedAt = engine.GetTime().time - start;
        }
    }
    ASSERT_GE(changes.size(), 1u);
    EXPECT_NEAR(changes[0].first, 0.3, kFrame + 1e-3);
    EXPECT_EQ(changes[0].second, "Loading..");
    if (!replaced) {
        ASSERT_GE(changes.size(), 2u);
        EXPECT_NEAR(changes[1].first, 0.6, kFrame + 1e-3);
        EXPECT_EQ(changes[1].second, "Loading...");
    }
    EXPECT_NEAR(askedAt, 0.5, kFrame + 1e-3);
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
    EXPECT_EQ(log.Count("no scene is named \"\""), 1);
}

TEST_F(LoadingSceneTest, WithoutALabelItStillLoads) {
    AddLoadingScene("Loading").lblLoading = nullptr;
    ASSERT_TRUE(RunUntil([&] { return engine.Find("Target0") != nullptr; }));
}

}  // namespace
}  // namespace rr
