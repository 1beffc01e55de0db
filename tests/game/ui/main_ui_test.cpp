#include "game/ui/main_ui.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

using MainUITest = ScreensScene;

struct Series {
    const char* button;
    int64_t MyDataManager::*price;
    int32_t MyDataManager::*level;
    std::vector<int64_t> prices;
};

TEST_F(MainUITest, EachUpgradeRunsThroughItsPriceSeries) {
    const std::vector<Series> table = {
        {"btnBulletUpgrade",
         &MyDataManager::lBulletUpNeedCoin,
         &MyDataManager::nBulletLevel,
         {50, 77, 119, 184, 285, 441, 683, 1058, 1639, 2540}},
        {"btnPowerUpgrade",
         &MyDataManager::lPowerUpNeedCoin,
         &MyDataManager::nPowerLevel,
         {50, 59, 69, 81, 95, 112, 132, 156, 184, 218}},
        {"btnWeightUpgrade",
         &MyDataManager::lWeightUpNeedCoin,
         &MyDataManager::nWeightLevel,
         {50, 59, 69, 81, 95, 112, 132, 156, 184, 218}},
        {"btnEarnMoneyUpgrade",
         &MyDataManager::lEarnMoneyUpNeedCoin,
         &MyDataManager::nEarnMoneyLevel,
         {50, 90, 162, 291, 523, 941, 1693, 3047, 5484, 9871}},
    };
    for (const Series& series : table) {
        profile->lCoins = 1'000'000;
        for (size_t i = 0; i + 1 < series.prices.size(); ++i) {
            ASSERT_EQ(profile->*series.price, series.prices[i]) << series.button << " purchase " << i;
            ASSERT_EQ(Press(series.button), eng::PressResult::Clicked);
            EXPECT_EQ(profile->lCoins, 1'000'000 - series.prices[i]) << series.button;
            EXPECT_EQ(profile->*series.level, static_cast<int32_t>(i + 1)) << series.button;
            profile->lCoins = 1'000'000;
        }
        EXPECT_EQ(profile->*series.price, series.prices.back()) << series.button;
    }
}

TEST_F(MainUITest, AShellUpgradeNeedsTheWholePrice) {
    profile->lBulletUpNeedCoin = 77;
    profile->lCoins = 76;
    main->InitAll();
    const int32_t shells = PlayDatas::N_nBullet;
    Press("btnBulletUpgrade");
    EXPECT_EQ(profile->lCoins, 76);
    EXPECT_EQ(profile->nBulletLevel, 0);
    EXPECT_EQ(profile->lBulletUpNeedCoin, 77);
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Upgrade), 0);
    EXPECT_FALSE(LastEvent("purchase"));

    profile->lCoins = 77;
    Press("btnBulletUpgrade");
    EXPECT_EQ(profile->lCoins, 0);
    EXPECT_EQ(profile->nBulletLevel, 1);
    EXPECT_EQ(profile->lBulletUpNeedCoin, 119);
    EXPECT_EQ(PlayDatas::N_nBullet, shells + 1);
    EXPECT_EQ(main->lblBulletNum->Text(), std::to_string(shells + 1));
    EXPECT_EQ(main->lblBulletLv->Text(), "Lv.1");
    EXPECT_EQ(main->lblBulletUpNeedCoin->Text(), "119");
    EXPECT_EQ(main->lblCoins->Text(), "0");
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Upgrade), 1);
    const auto purchase = LastEvent("purchase");
    ASSERT_TRUE(purchase);
    EXPECT_EQ((*purchase)["price"], 77);
    EXPECT_EQ((*purchase)["level"], 1);
    profile->FinishSaves();  // reported once on the disk, at the end of a later frame
    EXPECT_TRUE(LastEvent("saved"));
}

TEST_F(MainUITest, PricesTheCoinsDoNotCoverAreMarkedTooDear) {
    profile->lCoins = 60;
    profile->lEarnMoneyUpNeedCoin = 90;
    main->InitAll();
    EXPECT_EQ(main->lblBulletUpNeedCoin->GetColor(), main->colPriceAffordable);
    EXPECT_EQ(main->lblEarnMoneyUpNeedCoin->GetColor(), main->colPriceTooDear);
    Press("btnBulletUpgrade");
    EXPECT_EQ(main->lblPowerUpNeedCoin->GetColor(), main->colPriceTooDear);
}

TEST_F(MainUITest, PowerAndCoinUpgradesReachTheRunParameters) {
    profile->lCoins = 1000;
    Press("btnPowerUpgrade");
    Press("btnWeightUpgrade");
    Press("btnWeightUpgrade");
    EXPECT_EQ(PlayDatas::N_nPowerLevel, 1);
    EXPECT_EQ(PlayDatas::N_nWeightLevel, 2);
    const float before = PlayDatas::F_AddMoney;
    Press("btnEarnMoneyUpgrade");
    EXPECT_FLOAT_EQ(PlayDatas::F_AddMoney, before + 0.075f);
}

TEST_F(MainUITest, ChoosingATankMarksItAndShowsItsBonuses) {
    std::fill(profile->bLockTankState.begin(), profile->bLockTankState.end(), true);
    main->InitAll();
    ASSERT_EQ(Press("btnTank3"), eng::PressResult::Clicked);
    EXPECT_EQ(profile->nChooseTankIndex, 3);
    EXPECT_EQ(PlayDatas::N_nChooseTankIndex, 3);
    EXPECT_EQ(main->sprShopBtnIcon->SpriteName(), "T4");
    for (size_t i = 0; i < main->togChoose.size(); ++i) {
        EXPECT_EQ(main->togChoose[i]->Value(), i == 3) << i;
    }
    EXPECT_EQ(PlayDatas::N_nBullet, profile->nBulletLevel + datas->nTankAddBullet[3] + 5);
    EXPECT_EQ(main->lblBulletNum->Text(), std::to_string(PlayDatas::N_nBullet));
    EXPECT_EQ(main->lblTankInfoBullet->Text(), "+2");
    EXPECT_EQ(main->lblTankInfoMoney->Text(), "+lv.4");
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 1);
    const auto chosen = LastEvent("tank_chosen");
    ASSERT_TRUE(chosen);
    EXPECT_EQ((*chosen)["tank"], 3);
}

TEST_F(MainUITest, PowerAndWeightBonusesArePercentages) {
    datas->nAddPowerLevel[1] = 2;
    datas->nMinusWeightLevel[1] = 1;
    profile->nChooseTankIndex = 1;
    main->LoadChooseState();
    EXPECT_EQ(main->lblTankInfoPower->Text(), "+10%");
    EXPECT_EQ(main->lblTankInfoWeight->Text(), "-3%");
}

TEST_F(MainUITest, AnIndexOutsideTheTanksLeavesTheShopIconAlone) {
    profile->nChooseTankIndex = 2;
    main->LoadShopBtnIcon();
    profile->nChooseTankIndex = 7;
    main->LoadShopBtnIcon();
    EXPECT_EQ(main->sprShopBtnIcon->SpriteName(), "T3");
}

TEST_F(MainUITest, LockedTanksCannotBePressedUntilTheNextInitAll) {
    EXPECT_EQ(Press("btnTank2"), eng::PressResult::NotPressable);
    EXPECT_TRUE(main->objLockIco[2]->ActiveSelf());
    EXPECT_FALSE(main->objLockIco[0]->ActiveSelf());
    profile->bLockTankState[2] = true;
    EXPECT_TRUE(main->objLockIco[2]->ActiveSelf());
    main->InitAll();
    EXPECT_FALSE(main->objLockIco[2]->ActiveSelf());
    EXPECT_EQ(Press("btnTank2"), eng::PressResult::Clicked);
}

class MainUIShopTest : public ScreensScene {
  protected:
    void SetUp() override {
        ScreensScene::SetUp();
        main->fMoveTankBtnX = 0;
        main->fMoveTankBtnY = 100;
        main->fMoveTankBtnSpeed = 0.5f;
        main->fMoveTankBtnDelayTime = 0.1f;
        rest = main->RestingTankBtnPos();
    }
    eng::Vec3 At(int i) const { return main->btnT[static_cast<size_t>(i)]->GetNode().LocalPosition(); }
    eng::Vec3 rest;
};

TEST_F(MainUIShopTest, OpeningFansTheButtonsOutOneStepApartAndClosingBringsThemBackTogether) {
    ASSERT_EQ(Press("btnShop"), eng::PressResult::Clicked);
    EXPECT_TRUE(main->IsShopOpen());
    EXPECT_FALSE(main->objTapStart->ActiveSelf());
    EXPECT_TRUE(main->btnBGbtn->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(main->OpenShopStateColor().a, 1);
    EXPECT_EQ(main->sprOpenState->GetColor(), main->OpenShopStateColor());
    Run(0.05);
    // Button 6 starts 0.6 s after the press; button 0 is already on its way.
    EXPECT_NE(At(0), rest);
    EXPECT_EQ(At(6), rest);
    Run(1.2);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(At(i).y, rest.y + 100.0f * static_cast<float>(i + 1), 1e-3) << i;
        EXPECT_NEAR(At(i).x, rest.x, 1e-3) << i;
    }
    EXPECT_NEAR(main->twAlphaOpenState->GetNode().GetComponent<eng::UIRect>()->Alpha(), 0.55f, 1e-3);

    Press("btnShop");
    EXPECT_FALSE(main->IsShopOpen());
    EXPECT_TRUE(main->objTapStart->ActiveSelf());
    EXPECT_FALSE(main->btnBGbtn->GetNode().ActiveSelf());
    Run(0.25);
    // All together: every button is half way home.
    for (int i = 0; i < 7; ++i) {
        EXPECT_GT(At(i).y, rest.y) << i;
        EXPECT_LT(At(i).y, rest.y + 100.0f * static_cast<float>(i + 1)) << i;
    }
    Run(0.4);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(glm::length(At(i) - rest), 0, 1e-3) << i;
    }
}

TEST_F(MainUIShopTest, ASecondTapStopsTheOpeningWhereItIsAndSendsEveryButtonBack) {
    Press("btnShop");
    Run(0.3);
    Press("btnShop");
    // The late buttons never start their opening move.
    Run(1.0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(glm::length(At(i) - rest), 0, 1e-3) << i;
    }
    EXPECT_FALSE(main->IsShopOpen());
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 2);
}

TEST_F(MainUIShopTest, ChoosingATankLeavesTheShopOpen) {
    Press("btnShop");
    Run(1.5);
    Press("btnTank0");
    EXPECT_TRUE(main->IsShopOpen());
    EXPECT_EQ(Press("btnBGbtn"), eng::PressResult::Clicked);
    EXPECT_TRUE(main->IsShopOpen());
}

TEST_F(MainUITest, SoundOnClicksAndSoundOffIsSilent) {
    ASSERT_TRUE(PlayDatas::B_ISAudio);
    Press("btnAudio");
    EXPECT_FALSE(PlayDatas::B_ISAudio);
    EXPECT_FALSE(profile->bIsAudio);
    EXPECT_EQ(main->sprAudioIcon->SpriteName(), "UI_Icon_SoundOff");
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 0);
    Press("btnAudio");
    EXPECT_TRUE(PlayDatas::B_ISAudio);
    EXPECT_TRUE(profile->bIsAudio);
    EXPECT_EQ(main->sprAudioIcon->SpriteName(), "UI_Icon_SoundOn");
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 1);
}

TEST_F(MainUITest, TheHourlyCoinsFlashForHalfASecond) {
    profile->lCoins = 150;
    main->ShowHourAddCoinEFX(100);
    EXPECT_EQ(main->lblCoins->Text(), "150");
    EXPECT_TRUE(main->lblAddCoin->GetNode().ActiveSelf());
    EXPECT_EQ(main->lblAddCoin->Text(), "+100");
    Run(0.4);
    EXPECT_TRUE(main->lblAddCoin->GetNode().ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(main->lblAddCoin->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace rr
