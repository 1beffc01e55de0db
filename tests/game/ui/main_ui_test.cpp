/*
 * Checks the main menu: buying upgrades, choosing tanks, opening the shop, the sound switch and
 * the flash of hourly coins. Most tests set fields of the profile, call InitAll where the screen
 * has to catch up with them, press a button by name and then compare the profile, the static run
 * values in PlayDatas, the labels, the sounds and the logged events. The shop tests fix the timing
 * of the button animation and step the frames to look at positions and fades on the way. One test
 * reads the saved profile through a second store to show that each press is stored at once.
 */
#include "game/ui/main_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/save/save_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"
#include "game/data/profile_fields.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

using MainUITest = ScreensScene;

// One row for each upgrade button. The member pointers pick the profile fields that belong to it,
// so a single loop can check all the upgrades. Prices start with that of a fresh profile.
struct Series {
    const char* button;
    int64_t MyDataManager::*price;
    int32_t MyDataManager::*level;
    std::vector<int64_t> prices;
};

TEST_F(MainUITest, EachUpgradeRunsThroughItsPriceSeries) {
    // Each price follows from the one before by a fixed factor with the fraction dropped. The
    // shell series fits 1.55 (77 * 1.55 = 119.35 gives 119), power and weight fit 1.185 (132 *
    // 1.185 = 156.42 gives 156) and coins fit 1.8 (162 * 1.8 = 291.6 gives 291). Rounding at each
    // step feeds into the next, so computing a price straight from 50 would drift from these
    // values.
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
        // Ten prices mean nine purchases; the last price is only compared, after the loop.
        for (size_t i = 0; i + 1 < series.prices.size(); ++i) {
            ASSERT_EQ(profile->*series.price, series.prices[i]) << series.button << " purchase " << i;
            ASSERT_EQ(Press(series.button), eng::PressResult::Clicked);
            EXPECT_EQ(profile->lCoins, 1'000'000 - series.prices[i]) << series.button;
            EXPECT_EQ(profile->*series.level, static_cast<int32_t>(i + 1)) << series.button;
            // Refills the balance so that each purchase is measured from the same sum and the
            // coins cannot run out.
            profile->lCoins = 1'000'000;
        }
        EXPECT_EQ(profile->*series.price, series.prices.back()) << series.button;
    }
}

TEST_F(MainUITest, AShellUpgradeNeedsTheWholePrice) {
    profile->lBulletUpNeedCoin = 77;
    // One coin short of the price. Nothing may change: no coins taken, no level, no new price, no
    // sound and no event.
    profile->lCoins = 76;
    main->InitAll();
    const int32_t shells = PlayDatas::N_nBullet;
    Press("btnBulletUpgrade");
    EXPECT_EQ(profile->lCoins, 76);
    EXPECT_EQ(profile->nBulletLevel, 0);
    EXPECT_EQ(profile->lBulletUpNeedCoin, 77);
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Upgrade), 0);
    EXPECT_FALSE(LastEvent("purchase"));

    // Exactly the price is enough and leaves 0, so the comparison with the balance must include
    // equality.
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
    // The event carries the price that was paid, 77, and not the next one, 119, so the old price
    // must be kept until it is reported.
    EXPECT_EQ((*purchase)["price"], 77);
    EXPECT_EQ((*purchase)["level"], 1);
    profile->FinishSaves();  // reported once on the disk, at the end of a later frame
    EXPECT_TRUE(LastEvent("saved"));
}

// One below the highest level the upgrade is bought as ever; at the highest, nothing is bought whatever
// the coins, and the price label says so.
TEST_F(MainUITest, AnUpgradeAtItsHighestLevelIsNotBoughtAndItsPriceSaysMax) {
    profile->nPowerLevel = kMaxUpgradeLevel - 1;
    profile->lPowerUpNeedCoin = 100;
    profile->lCoins = 1000;
    main->InitAll();
    EXPECT_EQ(main->lblPowerUpNeedCoin->Text(), "100");
    Press("btnPowerUpgrade");
    EXPECT_EQ(profile->nPowerLevel, kMaxUpgradeLevel);
    EXPECT_EQ(profile->lCoins, 900);
    EXPECT_EQ(main->lblPowerLv->Text(), "Lv." + std::to_string(kMaxUpgradeLevel));
    EXPECT_EQ(main->lblPowerUpNeedCoin->Text(), "Max");
    // At the highest level the label takes the colour of a price out of reach, although the 900
    // coins left would cover 100. The shell price beside it still shows the other colour.
    EXPECT_EQ(main->lblPowerUpNeedCoin->GetColor(), main->colPriceTooDear);
    EXPECT_EQ(main->lblBulletUpNeedCoin->GetColor(), main->colPriceAffordable);
    const int upgradeSounds = Plays(PoolNames::Audio_UI_Upgrade);
    // Counting all events catches a stray save as well as a stray purchase.
    const size_t eventsBefore = events.size();
    Press("btnPowerUpgrade");
    EXPECT_EQ(profile->nPowerLevel, kMaxUpgradeLevel);
    EXPECT_EQ(profile->lCoins, 900);
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Upgrade), upgradeSounds);
    EXPECT_EQ(events.size(), eventsBefore) << "no purchase, no save";
}

TEST_F(MainUITest, PricesTheCoinsDoNotCoverAreMarkedTooDear) {
    profile->lCoins = 60;
    profile->lEarnMoneyUpNeedCoin = 90;
    main->InitAll();
    EXPECT_EQ(main->lblBulletUpNeedCoin->GetColor(), main->colPriceAffordable);
    EXPECT_EQ(main->lblEarnMoneyUpNeedCoin->GetColor(), main->colPriceTooDear);
    // Spends 50 of the 60 coins. The 10 left no longer cover the power price of 50, so a purchase
    // must recolour the other prices too and not just its own.
    Press("btnBulletUpgrade");
    EXPECT_EQ(main->lblPowerUpNeedCoin->GetColor(), main->colPriceTooDear);
}

TEST_F(MainUITest, PowerAndCoinUpgradesReachTheRunParameters) {
    // Enough for all four purchases: 50 for power, 50 + 59 for weight and 50 for coins, 209 in
    // total.
    profile->lCoins = 1000;
    Press("btnPowerUpgrade");
    Press("btnWeightUpgrade");
    Press("btnWeightUpgrade");
    EXPECT_EQ(PlayDatas::N_nPowerLevel, 1);
    EXPECT_EQ(PlayDatas::N_nWeightLevel, 2);
    const float before = PlayDatas::F_AddMoney;
    Press("btnEarnMoneyUpgrade");
    // One level of the coin upgrade adds 0.075 to the value that runs use.
    EXPECT_FLOAT_EQ(PlayDatas::F_AddMoney, before + 0.075f);
}

TEST_F(MainUITest, ChoosingATankMarksItAndShowsItsBonuses) {
    // Unlocking in the profile alone does not free the buttons; InitAll carries the lock state
    // over to them.
    std::fill(profile->bLockTankState.begin(), profile->bLockTankState.end(), true);
    main->InitAll();
    ASSERT_EQ(Press("btnTank3"), eng::PressResult::Clicked);
    EXPECT_EQ(profile->nChooseTankIndex, 3);
    EXPECT_EQ(PlayDatas::N_nChooseTankIndex, 3);
    // Sprite names count from one and tank indices from zero, so index 3 shows T4.
    EXPECT_EQ(main->sprShopBtnIcon->SpriteName(), "T4");
    for (size_t i = 0; i < main->togChoose.size(); ++i) {
        // Exactly one toggle may be on, so the mark of the tank chosen before has to be cleared as
        // well.
        EXPECT_EQ(main->togChoose[i]->Value(), i == 3) << i;
    }
    // Shells for a run are the upgrade level, the bonus of the chosen tank and a base of 5.
    // Choosing a tank therefore has to recompute the count and its label.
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
    // The tables hold bonus levels and the labels show percentages: 5% for each power level, so 2
    // gives +10%, and 3% for each weight level, so 1 gives -3%.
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
    // The seven tanks have indices 0 to 6, so 7 is the first one outside. The icon must keep T3
    // from the valid index before it.
    profile->nChooseTankIndex = 7;
    main->LoadShopBtnIcon();
    EXPECT_EQ(main->sprShopBtnIcon->SpriteName(), "T3");
}

TEST_F(MainUITest, LockedTanksCannotBePressedUntilTheNextInitAll) {
    EXPECT_EQ(Press("btnTank2"), eng::PressResult::NotPressable);
    EXPECT_TRUE(main->objLockIco[2]->ActiveSelf());
    EXPECT_FALSE(main->objLockIco[0]->ActiveSelf());
    profile->bLockTankState[2] = true;
    // The icon still shows the lock: changing the profile has no effect on the screen until
    // InitAll reads it again.
    EXPECT_TRUE(main->objLockIco[2]->ActiveSelf());
    main->InitAll();
    EXPECT_FALSE(main->objLockIco[2]->ActiveSelf());
    EXPECT_EQ(Press("btnTank2"), eng::PressResult::Clicked);
}

// Every button of the menu that changes the profile stores the change at once: the store, read by
// another connection, holds what the screen shows.
TEST_F(MainUITest, EveryMenuButtonStoresWhatItChanged) {
    profile->lCoins = 1'000'000;
    profile->bLockTankState.assign(kTankCount, true);
    main->InitAll();
    // Opens a store of its own on the profile file at each call, so it sees what has been written
    // and not what the game holds in memory. A number that is absent reads as -1, which matches no
    // field here.
    const auto stored = [this] {
        eng::SystemClock clock;
        eng::SaveStore store(clock);
        EXPECT_EQ(store.Open(dir.Path() / "profile.db").status, eng::SaveOpenStatus::Opened);
        nlohmann::json fields;
        for (const char* key : {"lCoins", "lBulletUpNeedCoin", "lPowerUpNeedCoin", "lWeightUpNeedCoin",
                                "lEarnMoneyUpNeedCoin"}) {
            fields[key] = store.Load<int64_t>(key).value_or(-1);
        }
        for (const char* key :
             {"nBulletLevel", "nPowerLevel", "nWeightLevel", "nEarnMoneyLevel", "nChooseTankIndex"}) {
            fields[key] = store.Load<int32_t>(key).value_or(-1);
        }
        // An absent value would read as true, the same as sound on. The first press of btnAudio
        // turns the sound off, so a value that was not stored shows up there.
        fields["bIsAudio"] = store.Load<bool>("bIsAudio").value_or(true);
        return fields;
    };
    // Uses the same keys as the stored copy, so the two can be compared as whole objects.
    const auto inMemory = [this] {
        return nlohmann::json{{"lCoins", profile->lCoins},
                              {"lBulletUpNeedCoin", profile->lBulletUpNeedCoin},
                              {"lPowerUpNeedCoin", profile->lPowerUpNeedCoin},
                              {"lWeightUpNeedCoin", profile->lWeightUpNeedCoin},
                              {"lEarnMoneyUpNeedCoin", profile->lEarnMoneyUpNeedCoin},
                              {"nBulletLevel", profile->nBulletLevel},
                              {"nPowerLevel", profile->nPowerLevel},
                              {"nWeightLevel", profile->nWeightLevel},
                              {"nEarnMoneyLevel", profile->nEarnMoneyLevel},
                              {"nChooseTankIndex", profile->nChooseTankIndex},
                              {"bIsAudio", profile->bIsAudio}};
    };
    // Names the fields that each press may change. The order matters: every tank differs from the
    // one chosen before it, starting from index 0, because choosing the same tank again would
    // change nothing. The two audio presses switch the sound off and on again.
    const struct {
        const char* button;
        std::vector<const char*> changes;
    } presses[] = {
        {"btnBulletUpgrade", {"lCoins", "lBulletUpNeedCoin", "nBulletLevel"}},
        {"btnPowerUpgrade", {"lCoins", "lPowerUpNeedCoin", "nPowerLevel"}},
        {"btnWeightUpgrade", {"lCoins", "lWeightUpNeedCoin", "nWeightLevel"}},
        {"btnEarnMoneyUpgrade", {"lCoins", "lEarnMoneyUpNeedCoin", "nEarnMoneyLevel"}},
        {"btnTank6", {"nChooseTankIndex"}},
        {"btnTank1", {"nChooseTankIndex"}},
        {"btnTank5", {"nChooseTankIndex"}},
        {"btnTank2", {"nChooseTankIndex"}},
        {"btnTank4", {"nChooseTankIndex"}},
        {"btnTank3", {"nChooseTankIndex"}},
        {"btnTank0", {"nChooseTankIndex"}},
        {"btnAudio", {"bIsAudio"}},
        {"btnAudio", {"bIsAudio"}},
    };
    for (const auto& press : presses) {
        const nlohmann::json before = inMemory();
        ASSERT_EQ(Press(press.button), eng::PressResult::Clicked) << press.button;
        const nlohmann::json after = inMemory();
        for (const auto& [key, value] : after.items()) {
            // Checks both directions: a listed field must differ from before the press, and a
            // field that is not listed must be the same.
            const bool changes = std::find_if(press.changes.begin(), press.changes.end(),
                                              [&](const char* k) { return key == k; }) != press.changes.end();
            EXPECT_EQ(value != before[key], changes) << press.button << " " << key;
        }
        // Compares the whole profile after each press, so fields that this button does not touch
        // have to be in the store with their current values too.
        EXPECT_EQ(stored(), after) << press.button;
    }
    EXPECT_EQ(profile->nChooseTankIndex, 0);
}

// Opens the shop with timings set by the test, so the expected positions do not depend on the
// values in the scene. Button i waits i * 0.1 s, moves for 0.5 s and ends (i + 1) * 100 above the
// resting place. The last one, button 6, therefore starts at 0.6 s and arrives at 1.1 s.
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
    // Local positions, in the same space as the resting position they are compared with.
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
    // Brings the time to 1.25 s, past the arrival of the last button at 1.1 s.
    Run(1.2);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(At(i).y, rest.y + 100.0f * static_cast<float>(i + 1), 1e-3) << i;
        EXPECT_NEAR(At(i).x, rest.x, 1e-3) << i;
    }
    EXPECT_NEAR(main->twAlphaOpenState->GetNode().GetComponent<eng::UIRect>()->Alpha(), 0.55f, 1e-3);
    // The column of tanks stands where the upgrade cards were: they are out of the way while it is open.
    const eng::UIButton* cards[] = {main->btnBulletUpgrade, main->btnPowerUpgrade, main->btnWeightUpgrade,
                                    main->btnEarnMoneyUpgrade};
    for (const eng::UIButton* card : cards) {
        EXPECT_FALSE(card->GetNode().ActiveSelf()) << card->GetNode().Name();
    }

    Press("btnShop");
    EXPECT_FALSE(main->IsShopOpen());
    EXPECT_TRUE(main->objTapStart->ActiveSelf());
    EXPECT_FALSE(main->btnBGbtn->GetNode().ActiveSelf());
    for (const eng::UIButton* card : cards) {
        EXPECT_TRUE(card->GetNode().ActiveSelf()) << card->GetNode().Name();
    }
    // Half of the 0.5 s move. Closing uses no delay between buttons, so all seven must already
    // have left their places while none is home.
    Run(0.25);
    // All together: every button is half way home.
    for (int i = 0; i < 7; ++i) {
        EXPECT_GT(At(i).y, rest.y) << i;
        EXPECT_LT(At(i).y, rest.y + 100.0f * static_cast<float>(i + 1)) << i;
    }
    // 0.65 s after the press, so the 0.5 s way back is over for every button.
    Run(0.4);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(glm::length(At(i) - rest), 0, 1e-3) << i;
    }
}

TEST_F(MainUIShopTest, ASecondTapStopsTheOpeningWhereItIsAndSendsEveryButtonBack) {
    Press("btnShop");
    // At 0.3 s the first buttons are on their way while buttons 4 to 6 are still waiting, so the
    // second press has to deal with both.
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

// The tank card fades in over 0.3 s when the shop opens and out over 0.2 s from fully shown when it
// closes, however far the fade-in had got; the shade behind the buttons likewise from 0 to 0.55 and from
// 0.6 to nothing.
TEST_F(MainUIShopTest, ClosingMidFadeFadesTheCardOutFromFullyShown) {
    // Reads the opacity from the rectangle on the tween's own node, which is what the player sees,
    // not the progress of the tween.
    const auto alpha = [](const eng::UITweener* tween) {
        return tween->GetNode().GetComponent<eng::UIRect>()->Alpha();
    };
    Press("btnShop");
    Run(0.1);
    // A third of the 0.3 s fade has run, so the card is at about 0.33 when the shop is closed.
    EXPECT_NEAR(alpha(main->twAlphaTankInfo), 0.1f / 0.3f, 0.02f);
    Press("btnShop");
    Frame();
    // After one frame the card is just below 1. A fade-out starting from the 0.33 reached before
    // would be far outside the tolerance.
    EXPECT_NEAR(alpha(main->twAlphaTankInfo), 1 - kFrame / 0.2, 0.02f);
    Run(0.3);
    EXPECT_NEAR(alpha(main->twAlphaTankInfo), 0, 1e-4f);
    EXPECT_NEAR(alpha(main->twAlphaOpenState), 0, 1e-4f);
    // Opening again after an interrupted cycle must still reach the full end values.
    Press("btnShop");
    Run(2.0);
    EXPECT_NEAR(alpha(main->twAlphaTankInfo), 1, 1e-4f);
    EXPECT_NEAR(alpha(main->twAlphaOpenState), 0.55f, 1e-4f);
}

TEST_F(MainUIShopTest, ChoosingATankLeavesTheShopOpen) {
    Press("btnShop");
    Run(1.5);
    Press("btnTank0");
    EXPECT_TRUE(main->IsShopOpen());
    // The button behind the open shop accepts the press but does not close the shop; btnShop is
    // what closes it.
    EXPECT_EQ(Press("btnBGbtn"), eng::PressResult::Clicked);
    EXPECT_TRUE(main->IsShopOpen());
}

TEST_F(MainUITest, SoundOnClicksAndSoundOffIsSilent) {
    ASSERT_TRUE(PlayDatas::B_ISAudio);
    Press("btnAudio");
    EXPECT_FALSE(PlayDatas::B_ISAudio);
    EXPECT_FALSE(profile->bIsAudio);
    EXPECT_EQ(main->sprAudioIcon->SpriteName(), "UI_Icon_SoundOff");
    // The click obeys the new setting, not the old one: switching off makes no sound, while
    // switching on is heard, giving one click for the two presses.
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 0);
    Press("btnAudio");
    EXPECT_TRUE(PlayDatas::B_ISAudio);
    EXPECT_TRUE(profile->bIsAudio);
    EXPECT_EQ(main->sprAudioIcon->SpriteName(), "UI_Icon_SoundOn");
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 1);
}

TEST_F(MainUITest, TheHourlyCoinsFlashForHalfASecond) {
    // The balance is set beforehand because the effect pays nothing: it refreshes the coin label
    // to 150 and shows +100 beside it.
    profile->lCoins = 150;
    main->ShowHourAddCoinEFX(100);
    EXPECT_EQ(main->lblCoins->Text(), "150");
    EXPECT_TRUE(main->lblAddCoin->GetNode().ActiveSelf());
    EXPECT_EQ(main->lblAddCoin->Text(), "+100");
    Run(0.4);
    EXPECT_TRUE(main->lblAddCoin->GetNode().ActiveSelf());
    // 0.6 s in total, past the half second after which the label hides itself; at 0.4 s it was
    // still showing.
    Run(0.2);
    EXPECT_FALSE(main->lblAddCoin->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace rr
