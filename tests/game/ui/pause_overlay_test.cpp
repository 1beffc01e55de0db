// The pause overlay in the play scene as it ships: Escape pauses the game exactly as a lost focus does,
// the overlay takes every tap while it is up, and Escape closes an open popup instead of pausing.
#include "game/ui/pause_overlay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "engine/render/render_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_services.h"
#include "game/tank/role_controller.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "sdk/ads/ad_overlay_view.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

// Each test gets its own play scene and drives the overlay through real key presses and taps, then
// reads the result from Open(), the engine's pause reasons and the counted game events. The
// members are public because the lambdas in kPopups below call them from outside the class.
class PauseOverlayTest : public PlayScene {
  public:
    // The game's services in the game's order, so the overlay takes input before the advert card.
    void SetUp() override {
        // Comes before PlayScene::SetUp(), so the services' order is settled before the scene is
        // set up.
        ProvideGameServices(engine);
        PlayScene::SetUp();
        overlay = &engine.Service<PauseOverlay>();
    }
    // As the app takes the key: before the frame.
    void Escape() {
        // The order matters: TakeBackKey() can take the key once it is pressed, and the frame
        // after it lets the rest of the game see the outcome.
        engine.GetInput().PressKey(eng::KeyAction::Back);
        overlay->TakeBackKey();
        Frame();
    }
    // The screen point at the middle of one of the overlay's buttons.
    eng::Vec2 PointOf(PauseOverlay::Button button) {
        // ButtonY() gives the top edge, so half the width and half the height from the corner
        // reach the middle, well away from the edges that ButtonsEndAtTheirEdges probes.
        const eng::Vec2 design(PauseOverlay::kButtonX + PauseOverlay::kButtonWidth / 2,
                               PauseOverlay::ButtonY(button) + PauseOverlay::kButtonHeight / 2);
        return UI().DesignToScreen(design);
    }
    using PlayScene::PointOf;
    // A failed ASSERT leaves this helper but not the test that called it, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void StartRun() {
        const auto ground = OpenGround();
        ASSERT_TRUE(ground);
        Click(*ground);
        ASSERT_TRUE(RoleController::_instance->bIsStart);
        // Lets some of the run pass, so that a pause after this catches a run under way and not
        // its first frame.
        Run(0.3);
    }
    // Returned by value: a position kept before a pause does not follow the tank afterwards.
    eng::Vec3 TankAt() const { return RoleController::_instance->GetNode().Position(); }

    PauseOverlay* overlay = nullptr;
};

TEST_F(PauseOverlayTest, EscapeStandsTheRunStillAndResumeGoesOnFromWhereItStood) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Escape();
    EXPECT_TRUE(overlay->Open());
    EXPECT_TRUE(engine.PausedFor(eng::PauseReason::Player));
    // Position, shots and game time are kept here and compared after the taps; together they show
    // that neither the tank, the gun nor the clock went on.
    const eng::Vec3 stood = TankAt();
    const int shots = Count("shot");
    const double gameTime = engine.GetTime().time;
    // Taps on open ground, each of which would fire in a live run, as the last tap of this test
    // does.
    for (int i = 0; i < 30; ++i) {
        Click(*OpenGround());
    }
    EXPECT_EQ(TankAt(), stood);
    EXPECT_EQ(Count("shot"), shots);
    // An exact comparison on purpose: paused frames must add nothing at all to the game's time,
    // not merely little.
    EXPECT_EQ(engine.GetTime().time, gameTime);

    Click(PointOf(PauseOverlay::Button::Resume));
    EXPECT_FALSE(overlay->Open());
    EXPECT_FALSE(engine.Paused());
    // A double click's second press on Resume's place does not fire; a tap once the moment is over does.
    Run(0.1);
    // 0.1 seconds after the overlay closed, this tap is still swallowed. The tank has moved by
    // now, so it is the tap that is held back and not the game.
    Click(PointOf(PauseOverlay::Button::Resume));
    EXPECT_EQ(Count("shot"), shots);
    EXPECT_NE(TankAt(), stood);
    Run(eng::UISystem::kAbsorbSeconds);
    Click(*OpenGround());
    EXPECT_EQ(Count("shot"), shots + 1);
}

TEST_F(PauseOverlayTest, EscapeAgainResumesAndAReleaseAwayFromAButtonDoesNothing) {
    Escape();
    ASSERT_TRUE(overlay->Open());
    // Pressed on Resume, released on the sound switch: neither.
    eng::Input& input = engine.GetInput();
    // The pointer moves between press and release within one frame. A button acts when both lie on
    // it, so Resume must not close the overlay and Sound must not flip.
    input.SetPointerPosition(PointOf(PauseOverlay::Button::Resume));
    input.Press();
    input.SetPointerPosition(PointOf(PauseOverlay::Button::Sound));
    input.Release();
    Frame();
    EXPECT_TRUE(overlay->Open());
    EXPECT_TRUE(PlayDatas::B_ISAudio);
    Escape();
    EXPECT_FALSE(overlay->Open());
    EXPECT_FALSE(engine.Paused());
}

TEST_F(PauseOverlayTest, TheSoundSwitchIsTheMenusAndQuitLeavesAsClosingTheWindowDoes) {
    Escape();
    Click(PointOf(PauseOverlay::Button::Sound));
    EXPECT_FALSE(PlayDatas::B_ISAudio);
    EXPECT_FALSE(MyDataManager::instance->bIsAudio);
    EXPECT_EQ(PauseOverlay::SoundLabel(), "Sound: off");
    // Saves are brought to their end first, so that the last "saved" event read below is the one
    // this tap caused.
    MyDataManager::instance->FinishSaves();
    EXPECT_EQ(Last("saved")->at("reason"), "sound");
    Click(PointOf(PauseOverlay::Button::Sound));
    EXPECT_TRUE(PlayDatas::B_ISAudio);
    EXPECT_EQ(PauseOverlay::SoundLabel(), "Sound: on");
    EXPECT_TRUE(overlay->Open());
    // Checked just before the tap on Quit, so the request seen after it can come from that button
    // alone.
    EXPECT_FALSE(engine.QuitRequested());
    Click(PointOf(PauseOverlay::Button::Quit));
    // Quit raises a request on the engine and ends nothing itself, which is why the test can still
    // read it.
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(PauseOverlayTest, ButtonsEndAtTheirEdges) {
    struct Case {
        float x, y;
        PauseOverlay::Button expected;
    };
    using B = PauseOverlay::Button;
    const float left = PauseOverlay::kButtonX, right = left + PauseOverlay::kButtonWidth;
    const float resume = PauseOverlay::ButtonY(B::Resume), sound = PauseOverlay::ButtonY(B::Sound);
    const float quit = PauseOverlay::ButtonY(B::Quit), height = PauseOverlay::kButtonHeight;
    // All four edges belong to the button. With a top edge at y and height h, both y and y + h
    // hit, while y - 1 and y + h + 1 miss; the sides work the same way.
    const Case cases[] = {
        {left, resume, B::Resume},
        {left - 1, resume, B::None},
        {right, resume + height, B::Resume},
        {right + 1, resume + height, B::None},
        {540, resume - 1, B::None},
        {540, resume + height + 1, B::None},  // the gap between two buttons
        {540, sound, B::Sound},
        {540, sound + height, B::Sound},
        {540, quit, B::Quit},
        {540, quit + height, B::Quit},
        {540, quit + height + 1, B::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlay->ButtonAt({c.x, c.y}), c.expected) << c.x << ", " << c.y;
    }
    // The tops stand 210 design units apart, which puts Quit 420 below Resume.
    EXPECT_EQ(sound, resume + 210);
    EXPECT_EQ(quit, sound + 210);
}

TEST_F(PauseOverlayTest, LosingFocusDuringARunOpensItButNotOnTheMenu) {
    // On the menu there is no run to hold, so the focus reason pauses alone and nothing stays
    // paused once it is lifted.
    engine.SetPaused(eng::PauseReason::Focus, true);
    EXPECT_FALSE(overlay->Open());
    engine.SetPaused(eng::PauseReason::Focus, false);
    EXPECT_FALSE(engine.Paused());

    ASSERT_NO_FATAL_FAILURE(StartRun());
    // No frame runs before the check, so the overlay has to be open as soon as the reason is set.
    // The reasons are kept apart: Focus and Player now both hold, lifting Focus leaves Player, and
    // Escape then lifts the last one.
    engine.SetPaused(eng::PauseReason::Focus, true);
    EXPECT_TRUE(overlay->Open());
    engine.SetPaused(eng::PauseReason::Focus, false);
    // Back in focus, the game waits for the player.
    EXPECT_TRUE(engine.PausedFor(eng::PauseReason::Player));
    Escape();
    EXPECT_FALSE(engine.Paused());
}

// One popup that Escape can close: how to bring it up and how to tell that it is gone. The fixture
// is passed in because the table is built before any test object exists.
struct PopupCase {
    const char* name;
    std::function<void(PauseOverlayTest&)> open;
    std::function<bool(PauseOverlayTest&)> closed;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const PopupCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would not do, as it
// brings a second ::testing::Test base.
class EscapeOnAPopupTest : public PauseOverlayTest, public ::testing::WithParamInterface<PopupCase> {};

const PopupCase kPopups[] = {
    {"leaderboard",
     [](PauseOverlayTest& t) {
         ASSERT_EQ(t.UI().Press("btnRank"), eng::PressResult::Clicked);
         t.Frame();
     },
     [](PauseOverlayTest& t) { return t.engine.Service<sdk::LeaderboardService>().Showing() == nullptr; }},
    {"hourly reward",
     [](PauseOverlayTest& t) {
         // The clock has to move before the check: five hours on, the reward is due and
         // CheckGetCoinHour() shows its popup.
         t.engine.GetClock().ShiftHours(5);
         HourGetCoinUI::_instance->CheckGetCoinHour();
         ASSERT_TRUE(HourGetCoinUI::_instance->GetNode().ActiveInHierarchy());
     },
     [](PauseOverlayTest& t) {
         // Hidden is not enough: Escape must also have collected the reward, and exactly once.
         return !HourGetCoinUI::_instance->GetNode().ActiveInHierarchy() && t.Count("hourly_collect") == 1;
     }},
    {"tank shop",
     [](PauseOverlayTest& t) {
         ASSERT_EQ(t.UI().Press("btnShop"), eng::PressResult::Clicked);
         t.Run(1);
     },
     [](PauseOverlayTest&) { return !MainUI::_instance->IsShopOpen(); }},
};

TEST_P(EscapeOnAPopupTest, ClosesThePopupInsteadOfPausing) {
    ASSERT_NO_FATAL_FAILURE(GetParam().open(*this));
    Escape();
    // Gives a popup that takes time to close a second to do so before it is looked at.
    Run(1);
    EXPECT_TRUE(GetParam().closed(*this));
    EXPECT_FALSE(overlay->Open());
    EXPECT_FALSE(engine.Paused());
    // With the popup gone, the next Escape pauses.
    Escape();
    EXPECT_TRUE(overlay->Open());
}

INSTANTIATE_TEST_SUITE_P(Popups, EscapeOnAPopupTest, ::testing::ValuesIn(kPopups),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at; ++at) {
                                 // Test names may not hold spaces, so "tank shop" becomes
                                 // "tankshop"; the names must stay distinct after this. The cast
                                 // is needed because isalnum() is undefined for negative char
                                 // values.
                                 if (std::isalnum(static_cast<unsigned char>(*at))) {
                                     name += *at;
                                 }
                             }
                             return name;
                         });

// Under an advert nothing of the game's is pressed: Escape pauses and leaves the popup beneath as it was.
TEST_F(PauseOverlayTest, UnderAnAdvertEscapePausesAndLeavesThePopupOpen) {
    engine.GetClock().ShiftHours(5);
    HourGetCoinUI::_instance->CheckGetCoinHour();
    ASSERT_TRUE(HourGetCoinUI::_instance->GetNode().ActiveInHierarchy());
    // Sets the reason an advert pauses for without showing one. The same Escape that collects in
    // the "hourly reward" case must now leave the popup open and the reward uncollected.
    engine.SetPaused(eng::PauseReason::Covered, true);
    Escape();
    EXPECT_TRUE(overlay->Open());
    EXPECT_TRUE(HourGetCoinUI::_instance->GetNode().ActiveInHierarchy());
    EXPECT_EQ(Count("hourly_collect"), 0);
}

TEST_F(PauseOverlayTest, OverAnAdvertTheOverlayTakesTheTapsTheCardWouldGet) {
    // The card maps the pointer through the picture: one as large as the screen the scene is tapped on.
    ASSERT_TRUE(engine.Service<eng::RenderSystem>().OpenHeadless(1080, 1920));
    GameRunManager::_instance->GameOver();
    Frame();
    GameOverUI::_instance->btnCollectX2->GetNode().GetComponent<eng::UIBoxCollider>()->SetEnabled(true);
    Click(PointOf("btnCollectX2"));
    ASSERT_NE(Ads().Showing(), nullptr);
    Escape();
    ASSERT_TRUE(overlay->Open());
    // The card's own countdown runs on under the overlay.
    for (int i = 0; i < 60 * 30 && Ads().Showing() && !*sdk::AdOverlayView::ControlLabel(*Ads().Showing());
         ++i) {
        // At most 1800 frames, ending early once the card's control has a label or the advert is
        // gone. The two assertions after the loop tell these endings apart.
        Frame();
    }
    ASSERT_NE(Ads().Showing(), nullptr);
    ASSERT_STRNE(sdk::AdOverlayView::ControlLabel(*Ads().Showing()), "");
    // Ten design units inside the control's corner, mapped by the render system because the card
    // reads the pointer through the picture.
    const eng::Vec2 cardControl = engine.Service<eng::RenderSystem>().DesignToScreen(
        {sdk::AdOverlayView::kControlX + 10, sdk::AdOverlayView::kControlY + 10});
    Click(cardControl);
    EXPECT_NE(Ads().Showing(), nullptr);
    Escape();
    EXPECT_TRUE(engine.PausedFor(eng::PauseReason::Covered));
    // The same point as before, now with the overlay closed. That it closes the advert this time
    // proves the first tap was aimed right and was taken by the overlay.
    Click(cardControl);
    Run(0.5);
    EXPECT_EQ(Ads().Showing(), nullptr);
}

}  // namespace
}  // namespace rr
