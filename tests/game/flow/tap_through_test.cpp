// One-frame clicks (down and up in the same frame) on the controls whose click hides themselves or their
// panel: each does its own job and nothing else; no run starts and no shell is fired, neither in the frame
// of the click nor later.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/ui_button.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/tank/role_controller.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

class TapThroughTest;

struct ClickCase {
    const char* name;  // also the test's name
    const char* control;
    std::function<void(TapThroughTest&)> bringUp;
    std::function<bool(TapThroughTest&)> didItsJob;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class TapThroughTest : public PlayScene, public ::testing::WithParamInterface<ClickCase> {
  public:
    bool HourlyShown() const { return HourGetCoinUI::_instance->GetNode().ActiveInHierarchy(); }
    // Five hours after the last collection: the popup offers 50 coins.
    void OfferHourly() {
        engine.GetClock().ShiftHours(5);
        HourGetCoinUI::_instance->CheckGetCoinHour();
        ASSERT_TRUE(HourlyShown());
    }
    // The run ended as the tank controller ends one; the collect panel is up.
    void EndRun() {
        GameRunManager::_instance->GameOver();
        Frame();
    }
};

const ClickCase kCases[] = {
    {"leaderboard close", sdk::LeaderboardService::kCloseControlName,
     [](TapThroughTest& t) {
         ASSERT_EQ(t.UI().Press("btnRank"), eng::PressResult::Clicked);
         t.Frame();
     },
     [](TapThroughTest& t) { return t.engine.Service<sdk::LeaderboardService>().Showing() == nullptr; }},
    {"hourly collect", "btnHourCollect", [](TapThroughTest& t) { t.OfferHourly(); },
     [](TapThroughTest& t) { return !t.HourlyShown() && t.Count("hourly_collect") == 1; }},
    {"hourly collect x2", "btnHourCollectx2", [](TapThroughTest& t) { t.OfferHourly(); },
     [](TapThroughTest& t) { return !t.HourlyShown() && t.Count("hourly_collect") == 1; }},
    {"game-over collect", "btnCollect", [](TapThroughTest& t) { t.EndRun(); },
     [](TapThroughTest& t) { return t.Count("collect") == 1; }},
    {"game-over collect x2", "btnCollectX2",
     [](TapThroughTest& t) {
         t.EndRun();
         // The offer is drawn by chance; here it stands.
         GameOverUI::_instance->btnCollectX2->GetNode().GetComponent<eng::UIBoxCollider>()->SetEnabled(true);
     },
     [](TapThroughTest& t) { return t.Count("collect") == 1 && t.Last("collect")->at("doubled") == true; }},
    {"shop button opening the shop", "btnShop", [](TapThroughTest&) {},
     [](TapThroughTest&) { return MainUI::_instance->IsShopOpen(); }},
    {"shop button closing the shop", "btnShop",
     [](TapThroughTest& t) {
         ASSERT_EQ(t.UI().Press("btnShop"), eng::PressResult::Clicked);
         t.Run(1);
     },
     [](TapThroughTest&) { return !MainUI::_instance->IsShopOpen(); }},
    {"upgrade button", "btnBulletUpgrade",
     [](TapThroughTest&) { MyDataManager::instance->lCoins = MyDataManager::instance->lBulletUpNeedCoin; },
     [](TapThroughTest& t) { return t.Count("purchase") == 1; }},
};

TEST_P(TapThroughTest, AOneFrameClickNeverReachesTheTank) {
    const ClickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.bringUp(*this));
    events.clear();
    Click(PointOf(c.control));
    EXPECT_EQ(Count("run_start"), 0) << "in the frame of the click";
    // Long enough for any advert the click opened and the game-over fades.
    Run(8);
    EXPECT_TRUE(c.didItsJob(*this));
    EXPECT_EQ(Count("run_start"), 0);
    EXPECT_EQ(Count("shot"), 0);
    EXPECT_FALSE(RoleController::_instance->bIsStart);

    // The game still takes a tap on open ground once the screens are out of the way.
    if (HourlyShown()) {
        UI().Press("btnHourCollect");
    }
    if (MainUI::_instance->IsShopOpen()) {
        UI().Press("btnShop");
    }
    Run(1);
    const auto ground = OpenGround();
    ASSERT_TRUE(ground);
    Click(*ground);
    EXPECT_EQ(Count("run_start"), 1);
    EXPECT_EQ(Count("shot"), 1);
}

// Desktop players double-click by habit: the second press of a double click on a control that closes its
// popup or panel (40-80 ms later, at the same place) is absorbed, wherever it lands.
class DoubleClickTest : public TapThroughTest {};

TEST_P(DoubleClickTest, ADoubleClickOnAClosingControlIsOneClick) {
    const ClickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.bringUp(*this));
    const eng::Vec2 at = PointOf(c.control);
    events.clear();
    Click(at);
    Run(0.05);
    Click(at);
    Run(8);
    EXPECT_TRUE(c.didItsJob(*this));
    EXPECT_EQ(Count("run_start"), 0);
    EXPECT_EQ(Count("shot"), 0);
    EXPECT_FALSE(RoleController::_instance->bIsStart);
}

INSTANTIATE_TEST_SUITE_P(SelfHidingControls, TapThroughTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at; ++at) {
                                 if (std::isalnum(static_cast<unsigned char>(*at))) {
                                     name += *at;
                                 }
                             }
                             return name;
                         });

// The controls above that close their popup or panel (the shop button and the upgrades stay).
INSTANTIATE_TEST_SUITE_P(ClosingControls, DoubleClickTest, ::testing::ValuesIn(kCases, kCases + 5),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at; ++at) {
                                 if (std::isalnum(static_cast<unsigned char>(*at))) {
                                     name += *at;
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace rr
