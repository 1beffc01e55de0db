/*
 * Loads the game screens through their registered loaders, once from the real UI file and once
 * from deliberately incomplete data. The first test needs a silent log and the screens in their
 * starting state; the second needs a refused component and a log line that names the missing
 * field.
 */
#include "game/ui/ui_loaders.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

using UIFileTest = ScreensScene;

TEST_F(UIFileTest, TheScreensLoadWithEveryReferenceAndStartAsTheGameExpects) {
    // Each line logged during set-up becomes a failure with its own text, so broken references are
    // all listed in one run.
    for (const std::string& line : log.Lines()) {
        ADD_FAILURE() << line;
    }
    EXPECT_TRUE(main->GetNode().ActiveSelf());
    EXPECT_FALSE(hud->GetNode().ActiveSelf());
    EXPECT_FALSE(hud->lblAddCoin->GetNode().ActiveSelf());
    EXPECT_FALSE(hud->objUnlockTank->ActiveSelf());
    EXPECT_FALSE(hourly->GetNode().ActiveSelf());
    EXPECT_FALSE(over->objCollectParent->ActiveSelf());
    EXPECT_FALSE(over->objGameOverStart->ActiveSelf());
    EXPECT_FALSE(over->objGameOverEnd->ActiveSelf());
    EXPECT_FALSE(main->lblAddCoin->GetNode().ActiveSelf());
    EXPECT_FALSE(main->btnBGbtn->GetNode().ActiveSelf());
    EXPECT_EQ(main->btnT.size(), 7u);
    EXPECT_EQ(main->lblCoins->Text(), "0");
    EXPECT_EQ(main->lblBulletLv->Text(), "Lv.0");
    EXPECT_EQ(main->lblBulletUpNeedCoin->Text(), "50");
}

TEST(UILoadersTest, AMissingReferenceOrTuningValueSkipsTheScreen) {
    eng::LogCapture log;
    eng::Engine engine;
    eng::ComponentRegistry registry;
    RegisterGameUiLoaders(registry);
    eng::Node& node = engine.CreateRoot("UI");
    eng::LoadContext context(&engine);
    const nlohmann::json json = nlohmann::json::parse(R"({"lblEarnCoin": "UI/Label", "btnCollect": "UI/A"})");
    eng::FieldReader fields(json, "ui.json", "/objects/0/components/0");
    // The loader must return null instead of a half-filled screen. The message joins the file, the
    // position in the document and the absent field.
    EXPECT_EQ((*registry.Find("HourGetCoinUI"))(node, fields, context), nullptr);
    EXPECT_TRUE(log.Contains("ui.json: /objects/0/components/0/btnCollectx2"));
}

}  // namespace
}  // namespace rr
