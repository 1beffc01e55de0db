/*
 * Checks the coin reward that builds up while the player is away: its formula, the popup that
 * offers it and the two buttons that pay it. The tests go through the scene fixture: they move the
 * last collection time or the clock, call CheckGetCoinHour, read the offer from the label and
 * press a button. The popup opens only when a rewarded advert is ready, so the fixtures that need
 * an offer start the adverts first. Collecting sets PlayDatas::B_IsGetEarnCoin, which holds back
 * further offers.
 */
#include "game/ui/hour_get_coin_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_label.h"
#include "support/twin_random.h"
#include "tests/game/ui/screens_scene.h"

namespace rr {
namespace {

using HourGetCoinUITest = ScreensScene;

// The cases fit whole hours, capped at 48, times 10 coins for each level counted from one. 100 h
// at level 3 gives 48 * 40 = 1920, and 47.99 h at level 1 drops the fraction: 47 * 20 = 940. Under
// one hour the formula gives 0, and the popup then offers a random amount instead.
TEST_F(HourGetCoinUITest, HourlyCoinsGrowWithTheLevelUpToTwoDays) {
    struct Case {
        double hours;
        int32_t level;
        int32_t coins;
    };
    for (const Case& c : std::vector<Case>{{5.0, 0, 50},
                                           {100.0, 3, 1920},
                                           {48.0, 0, 480},
                                           {48.5, 0, 480},
                                           {49.0, 0, 480},
                                           {47.99, 1, 940},
                                           {0.5, 7, 0},
                                           {1.0, 1, 20}}) {
        EXPECT_EQ(HourGetCoinUI::HourlyCoins(c.hours, c.level), c.coins)
            << c.hours << " h, level " << c.level;
    }
}

TEST_F(HourGetCoinUITest, NoPopupWithoutARewardedAdvert) {
    // Five hours would be worth an offer; what holds the popup back here is that no adverts were
    // started.
    ShiftClockHours(5);
    hourly->CheckGetCoinHour();
    EXPECT_FALSE(hourly->GetNode().ActiveSelf());
}

class HourGetCoinUIAdsTest : public ScreensScene {
  protected:
    void SetUp() override {
        // The base scene has to exist before the adverts start. The assertion ends a test early if
        // no rewarded advert is ready, because the popup would then stay closed for the wrong
        // reason.
        ScreensScene::SetUp();
        StartAds(1.0f);
        ASSERT_TRUE(ads->GetRewardedADReady());
    }
    // Reads the offer as the player sees it, so the label must hold a bare number; std::stoll
    // throws if it does not start with one.
    int64_t Offered() const { return std::stoll(hourly->lblEarnCoin->Text()); }
};

TEST_F(HourGetCoinUIAdsTest, FiveHoursAtLevelZeroPayFiftyAndX2PaysAHundred) {
    profile->dtLastGetCoinDatatime = Now().PlusHours(-5);
    hourly->CheckGetCoinHour();
    ASSERT_TRUE(hourly->GetNode().ActiveSelf());
    EXPECT_EQ(Offered(), 50);
    const auto offer = LastEvent("hourly_offer");
    ASSERT_TRUE(offer);
    EXPECT_EQ((*offer)["coins"], 50);
    // Starting from 10 shows that the payment is added to the balance and does not replace it: 10
    // + 2 * 50 = 110.
    profile->lCoins = 10;
    ASSERT_EQ(Press("btnHourCollectx2"), eng::PressResult::Clicked);
    EXPECT_EQ(profile->lCoins, 110);
    EXPECT_EQ(main->lblAddCoin->Text(), "+100");
    EXPECT_EQ(profile->dtLastGetCoinDatatime, Now());
    EXPECT_TRUE(PlayDatas::B_IsGetEarnCoin);
    EXPECT_FALSE(hourly->GetNode().ActiveSelf());
    EXPECT_EQ((*LastEvent("hourly_collect"))["coins"], 100);
}

TEST_F(HourGetCoinUIAdsTest, ElapsedTimeIsCappedAtTwoDays) {
    profile->nEarnMoneyLevel = 3;
    profile->dtLastGetCoinDatatime = Now().PlusHours(-100);
    hourly->CheckGetCoinHour();
    EXPECT_EQ(Offered(), 1920);
}

TEST_F(HourGetCoinUIAdsTest, LessThanAnHourOffersARandomAmount) {
    // The upgrade level plays no part below one hour, so level 9 must stay in the same range as
    // level 0. Fifty draws for each level give the bounds a fair chance to be broken.
    for (int level : {0, 9}) {
        for (int i = 0; i < 50; ++i) {
            profile->nEarnMoneyLevel = level;
            profile->dtLastGetCoinDatatime = Now().PlusHours(-0.5);
            hourly->CheckGetCoinHour();
            EXPECT_GE(Offered(), 10);
            EXPECT_LE(Offered(), 199);
        }
    }
}

TEST_F(HourGetCoinUIAdsTest, TheRandomAmountRunsFrom10To199) {
    // Seeds whose draw from 10..199 is each end of the range and a value between.
    for (const int amount : {10, 11, 105, 198, 199}) {
        // The upper bound of the draw is exclusive: 10 to 200 yields at most 199. Replacing the
        // generator before each check makes the next draw give the chosen amount.
        engine.GetRandom() = test::GeneratorGiving({{10, 200, amount}});
        profile->dtLastGetCoinDatatime = Now().PlusHours(-0.5);
        hourly->CheckGetCoinHour();
        EXPECT_EQ(Offered(), amount);
    }
}

TEST_F(HourGetCoinUIAdsTest, AnyTimePastTheLastCollectionOffersAndNoneOrLessOffersNothing) {
    struct Case {
        double hoursSince;
        bool offered;
    };
    const double second = 1.0 / 3600;
    for (const Case& c : std::vector<Case>{{-2, false}, {-second, false}, {0, false}, {second, true}}) {
        // Closes the popup first, so that its state afterwards comes from this call alone.
        hourly->GetNode().SetActive(false);
        // A negative hoursSince puts the last collection in the future, as after the clock has
        // been set back.
        profile->dtLastGetCoinDatatime = Now().PlusHours(-c.hoursSince);
        hourly->CheckGetCoinHour();
        EXPECT_EQ(hourly->GetNode().ActiveSelf(), c.offered) << c.hoursSince << " h";
    }
}
TEST_F(HourGetCoinUIAdsTest, CollectPaysTheAmountShown) {
    profile->dtLastGetCoinDatatime = Now().PlusHours(-2);
    hourly->CheckGetCoinHour();
    profile->lCoins = 0;
    Press("btnHourCollect");
    // Two hours at level 0 are worth 20, half of the 40 that the doubled button would pay.
    EXPECT_EQ(profile->lCoins, 40 / 2);
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 1);
    EXPECT_EQ(Plays(PoolNames::Audio_Coin), 1);
    EXPECT_TRUE(LastEvent("saved"));
}

TEST_F(HourGetCoinUIAdsTest, OneCollectionPerStayInThePlayScene) {
    profile->dtLastGetCoinDatatime = Now().PlusHours(-3);
    hourly->CheckGetCoinHour();
    Press("btnHourCollect");
    ASSERT_TRUE(PlayDatas::B_IsGetEarnCoin);
    // Finished runs ask again only while nothing has been collected.
    ShiftClockHours(10);
    // Ten hours have passed since the collection, enough for a new offer by time alone; the
    // collected flag is what keeps the popup closed.
    run->GameOverEnd();
    EXPECT_FALSE(hourly->GetNode().ActiveSelf());
}

class HourGetCoinUIAdGoneTest : public ScreensScene {};

TEST_F(HourGetCoinUIAdGoneTest, X2WithoutARewardedAdvertChangesNothingButCollectStillPays) {
    StartAds(1.0f);
    profile->dtLastGetCoinDatatime = Now().PlusHours(-5);
    hourly->CheckGetCoinHour();
    ASSERT_TRUE(hourly->GetNode().ActiveSelf());
    // The advertising goes away while the popup is open.
    engine.Destroy(Find("Ads"));
    ASSERT_EQ(ADSManager::instance, nullptr);
    const int64_t coins = profile->lCoins;
    const eng::LocalDateTime last = profile->dtLastGetCoinDatatime;
    // With no advert to show, the press must leave the offer intact: same coins, same collection
    // time, popup still open and flag still unset. Otherwise the plain button below would have
    // nothing left to pay.
    Press("btnHourCollectx2");
    EXPECT_EQ(profile->lCoins, coins);
    EXPECT_EQ(profile->dtLastGetCoinDatatime, last);
    EXPECT_TRUE(hourly->GetNode().ActiveSelf());
    EXPECT_FALSE(PlayDatas::B_IsGetEarnCoin);
    EXPECT_EQ(Plays(PoolNames::Audio_UI_Click), 0);
    Press("btnHourCollect");
    EXPECT_EQ(profile->lCoins, coins + 50);
}

}  // namespace
}  // namespace rr
