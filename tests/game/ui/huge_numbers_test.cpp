/*
 * Checks that the longest numbers the game can show still fit their labels. The fixture writes a
 * profile with extreme values to the store, loads the real play scene over it and draws to an
 * offscreen picture. Each test puts its screens in the wanted state, ticks a frame so that the
 * labels are drawn, and then compares the drawn glyphs with the label boxes. Without an offscreen
 * renderer the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/save/save_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"
#include "game/data/my_data_manager.h"
#include "game/data/profile_fields.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

constexpr int64_t kMostCoins = std::numeric_limits<int64_t>::max();  // 9,223,372,036,854,775,807
// One below the highest, so that every price is still shown (at the highest the label says "Max").
constexpr int32_t kMostLevel = kMaxUpgradeLevel - 1;
// The same instant stamps the stored profile and drives the engine, so no time passes between
// saving and loading.
constexpr eng::LocalDateTime kLaunch{1'800'000'000'000'000};

// Every screen with the largest numbers its labels can be given, drawn to a 540 x 960 picture (the
// default window, half the design width: the tightest fit in pixels).
class HugeNumbers : public ::testing::Test {
  protected:
    // The order matters: the profile must be on disk before the scene is loaded, and the renderer
    // must be open before the first frame is ticked.
    void SetUp() override {
        test::PrepareFreshGame(dir);
        {
            // The inner scope closes this store before the scene is loaded, so the game does not
            // share the file with a second open connection.
            eng::FixedClock clock(kLaunch);
            eng::SaveStore store(clock);
            ASSERT_TRUE(store.Open(MyDataManager::storePath).Usable());
            for (const char* key : {"lCoins", "lBestScore", "lBulletUpNeedCoin", "lPowerUpNeedCoin",
                                    "lWeightUpNeedCoin", "lEarnMoneyUpNeedCoin"}) {
                // The type given to Save has to match the field: coins and prices are 64-bit,
                // levels 32-bit.
                store.Save<int64_t>(key, kMostCoins);
            }
            for (const char* key : {"nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel"}) {
                store.Save<int32_t>(key, kMostLevel);
            }
        }
        engine.SetClock(std::make_unique<eng::FixedClock>(kLaunch));
        if (!engine.Service<eng::RenderSystem>().OpenHeadless(540, 960)) {
            // Skipping inside SetUp also keeps the test body from running, so no test touches the
            // screens of a scene that was not loaded.
            GTEST_SKIP() << "no offscreen renderer";
        }
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                                std::string(RR_SOURCE_DIR) + "/assets/play.json")));
        // Ticks a few frames so that the scene has started and been drawn before anything is
        // measured.
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0 / 60);
        }
    }
    // The label was drawn with its whole text inside its box, at no less than its minimum size.
    void ExpectInside(const eng::UILabel* label, const std::string& text) {
        // A fatal assertion in a helper leaves only the helper; the test goes on to its next
        // label.
        ASSERT_NE(label, nullptr) << text;
        SCOPED_TRACE(label->GetNode().Name() + " \"" + label->Text() + "\"");
        EXPECT_EQ(label->Text(), text);
        EXPECT_TRUE(label->ShrinkToFit());
        const eng::UIBox box = label->LocalBox();
        const eng::UIBox ink = label->InkBox();
        // Ink without width would lie within the box trivially and pass the checks below, so a
        // label that was not drawn has to fail here.
        ASSERT_GT(ink.Size().x, 0) << "not drawn";
        constexpr float kSlack = 0.5f;  // glyph edges are placed to the atlas' whole pixels
        EXPECT_GE(ink.min.x, box.min.x - kSlack);
        EXPECT_LE(ink.max.x, box.max.x + kSlack);
        EXPECT_GE(ink.min.y, box.min.y - kSlack);
        EXPECT_LE(ink.max.y, box.max.y + kSlack);
        // The text may shrink to fit, but only down to the label's own minimum. A minimum of 0
        // would make this check empty, hence the next line.
        EXPECT_GE(label->ShownFontSize(), label->MinFontSize());
        EXPECT_GT(label->MinFontSize(), 0);
    }
    // Stores the picture in the temporary directory and checks only that a non-empty file was
    // written; its content is not compared.
    void Screenshot(const std::string& name) {
        EXPECT_TRUE(engine.Service<eng::RenderSystem>().SaveScreenshot((dir.Path() / name).string()));
        EXPECT_GT(std::filesystem::file_size(dir.Path() / name), 0u);
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the directory outlives everything that has files open in it.
    test::TempDir dir;
    eng::Engine engine;
};

TEST_F(HugeNumbers, EveryNumberOfTheMenuStaysInsideItsBox) {
    const MainUI& menu = *MainUI::_instance;
    Screenshot("menu.png");
    const std::string coins = std::to_string(kMostCoins);
    const std::string level = "Lv." + std::to_string(kMostLevel);
    ExpectInside(menu.lblCoins, coins);
    ExpectInside(menu.lblBestScore, coins);
    // The shell count is the level plus a base of 5, so it is slightly larger than the level
    // itself.
    ExpectInside(menu.lblBulletNum, std::to_string(kMostLevel + 5));
    for (const eng::UILabel* price : {menu.lblBulletUpNeedCoin, menu.lblPowerUpNeedCoin,
                                      menu.lblWeightUpNeedCoin, menu.lblEarnMoneyUpNeedCoin}) {
        ExpectInside(price, coins);
    }
    for (const eng::UILabel* levelLabel :
         {menu.lblBulletLv, menu.lblPowerLv, menu.lblWeightLv, menu.lblEarnMoneyLv}) {
        ExpectInside(levelLabel, level);
    }
    // Only shows the amount and pays nothing, so the largest value can be passed although the
    // balance is already at the limit. The sign makes this text 20 characters, one more than the
    // balance.
    MainUI::_instance->ShowHourAddCoinEFX(kMostCoins);
    // One frame is needed to draw the new text, and it is short enough that the label, which hides
    // again after half a second, is still showing.
    Frames(1);
    ExpectInside(menu.lblAddCoin, "+" + coins);
}

TEST_F(HugeNumbers, TheHudTheGameOverPanelAndTheHourlyRewardKeepThemInsideToo) {
    const std::string coins = std::to_string(kMostCoins);
    // Labels set as their screens set them, screens shown as during play.
    PlayUI& hud = *PlayUI::_instance;
    hud.GetNode().SetActive(true);
    // Takes the amount from the loaded profile, unlike the labels below, which are given their
    // text directly.
    hud.ShowCoin();
    hud.lblMeters->SetText(coins);
    hud.lblBullet->SetText(std::to_string(kMostLevel));
    hud.lblAddCoin->GetNode().SetActive(true);
    hud.lblAddCoin->SetText("+" + coins);
    GameOverUI& gameOver = *GameOverUI::_instance;
    gameOver.objCollectParent->SetActive(true);
    gameOver.lblCoin->SetText(coins);
    Frames(1);
    Screenshot("game-over.png");
    ExpectInside(hud.lblCoin, coins);
    ExpectInside(hud.lblMeters, coins);
    ExpectInside(hud.lblBullet, std::to_string(kMostLevel));
    ExpectInside(hud.lblAddCoin, "+" + coins);
    ExpectInside(gameOver.lblCoin, coins);

    // Hides the panel again so that it is not in the next picture.
    gameOver.objCollectParent->SetActive(false);
    HourGetCoinUI& hourly = *HourGetCoinUI::_instance;
    hourly.GetNode().SetActive(true);
    hourly.lblEarnCoin->GetNode().SetActive(true);
    hourly.lblEarnCoin->SetText(coins);
    Frames(1);
    Screenshot("hourly.png");
    ExpectInside(hourly.lblEarnCoin, coins);
}

}  // namespace
}  // namespace rr
