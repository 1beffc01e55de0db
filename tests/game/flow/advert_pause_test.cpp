// A full-screen advert covers the game, which stands still until the advert has closed, as on a phone.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/tween_alpha.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/play_ui.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

class AdvertPauseTest : public PlayScene {
  protected:
    // A finished run whose collect panel offers the doubling; Collect x2 then shows a rewarded advert.
    void EndRunWithDoublingOffered() {
        PlayRun();
        GameRunManager::_instance->GameOver();
        Frame();
        GameOverUI::_instance->btnCollectX2->GetNode().GetComponent<eng::UIBoxCollider>()->SetEnabled(true);
    }
    // A run started with a tap, its HUD up, ended a second later as the tank controller ends one.
    void PlayRun() {
        const auto ground = OpenGround();
        ASSERT_TRUE(ground);
        Click(*ground);
        ASSERT_EQ(Count("run_start"), 1);
        Run(1);
    }
    bool CoinFlashShown() const { return PlayUI::_instance->lblAddCoin->GetNode().ActiveInHierarchy(); }
    float CollectFade() const { return GameOverUI::_instance->twAlphaGameOverStart->Factor(); }
    bool HourlyShown() const { return HourGetCoinUI::_instance->GetNode().ActiveInHierarchy(); }
    // Frames until the advert on screen has closed; every frame is checked by `during`.
    template <typename During>
    int FramesUnderTheAdvert(During during) {
        int frames = 0;
        while (Ads().Showing() && frames < 60 * 30) {
            Frame();
            ++frames;
            during();
        }
        EXPECT_EQ(Ads().Showing(), nullptr) << "the advert ends by itself";
        return frames;
    }
};

TEST_F(AdvertPauseTest, TheCollectFadeAndTheCoinFlashStartOnlyOnceTheAdvertHasClosed) {
    EndRunWithDoublingOffered();
    Click(PointOf("btnCollectX2"));
    ASSERT_NE(Ads().Showing(), nullptr);
    EXPECT_TRUE(engine.Paused());
    ASSERT_EQ(Count("collect"), 1) << "the coins are credited at the click, as before";
    const double clickTime = engine.GetTime().time;
    const double advertSeconds = Ads().Settings().advertSeconds;
    const double unscaledAtClick = engine.GetTime().unscaledTime;

    const int frames = FramesUnderTheAdvert([&] {
        EXPECT_EQ(CollectFade(), 0);
        EXPECT_TRUE(CoinFlashShown()) << "set up at the click, under the card, and not yet timed out";
    });
    // The advert's own clock ran its whole countdown while the game's time stood.
    EXPECT_NEAR(engine.GetTime().unscaledTime - unscaledAtClick, advertSeconds, 2 * kFrame);
    EXPECT_NEAR(frames * kFrame, advertSeconds, 2 * kFrame);
    EXPECT_EQ(engine.GetTime().time, clickTime);
    EXPECT_FALSE(engine.Paused());

    EXPECT_TRUE(PlayUI::_instance->IsInvoking("HidAddCoinEFX"));

    // From here the fade waits its delay and runs, with no jump, and the flash shows for its half second
    // or until the HUD goes away behind the full cover, whichever comes first.
    const eng::UITweener& fade = *GameOverUI::_instance->twAlphaGameOverStart;
    int framesAfter = 0;
    bool flashGone = false;
    int flashFrames = 0;
    while (CollectFade() == 0 && framesAfter < 600) {
        Frame();
        ++framesAfter;
        if (!flashGone && CoinFlashShown()) {
            ++flashFrames;
        } else {
            flashGone = true;
        }
    }
    EXPECT_NEAR(framesAfter * kFrame, fade.Delay() + kFrame, 1.5 * kFrame);
    EXPECT_LT(CollectFade(), 1.5 * kFrame / fade.Duration());
    while (!flashGone && CoinFlashShown() && flashFrames < 600) {
        Frame();
        ++flashFrames;
    }
    EXPECT_NEAR(flashFrames * kFrame, std::min(0.5f, fade.Delay() + fade.Duration()), 1.5 * kFrame);
}

TEST_F(AdvertPauseTest, TheHourlyPopupIsNeverShownUnderAnAdvert) {
    // An hourly reward is due: the dismissed run's re-initialisation will offer it.
    engine.GetClock().ShiftHours(5);
    EndRunWithDoublingOffered();
    Click(PointOf("btnCollectX2"));
    ASSERT_NE(Ads().Showing(), nullptr);
    FramesUnderTheAdvert([&] { EXPECT_FALSE(HourlyShown()); });
    EXPECT_EQ(Count("hourly_offer"), 0);

    // The fades run after the advert; a popup offered then has a rewarded advert ready for its x2.
    int frames = 0;
    while (GameRunManager::_instance->bGameOver && frames < 60 * 10) {
        Frame();
        ++frames;
        EXPECT_EQ(Ads().Showing(), nullptr);
        EXPECT_TRUE(!HourlyShown() || ADSManager::instance->GetRewardedADReady());
    }
    EXPECT_FALSE(GameRunManager::_instance->bGameOver);
}

TEST_F(AdvertPauseTest, AnInterstitialAfterAPlainCollectHoldsTheGameToo) {
    PlayRun();
    GameRunManager::_instance->GameOver();
    Frame();
    // The interstitial after a plain collect is drawn by chance; here it is asked for directly.
    ASSERT_TRUE(ADSManager::instance->GetInterstitialReady());
    Click(PointOf("btnCollect"));
    ADSManager::instance->ShowInterstitial();
    ASSERT_NE(Ads().Showing(), nullptr);
    const double clickTime = engine.GetTime().time;
    FramesUnderTheAdvert([&] {
        EXPECT_EQ(engine.GetTime().time, clickTime);
        EXPECT_TRUE(GameRunManager::_instance->bGameOver);
    });
}

}  // namespace
}  // namespace rr
