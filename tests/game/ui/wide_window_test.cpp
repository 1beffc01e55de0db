// A window wider or taller than the portrait picture: the shades of the popups and panels (the hourly
// reward, the leaderboard, the settings) darken all of it, not only the portrait column, as the picture
// shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "game/flow/game_services.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/settings_panel.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

float Brightness(const eng::Color& c) {
    return (c.r + c.g + c.b) / 3;
}

struct Window {
    const char* name;
    int width, height;
    // A point outside the portrait column, and one inside it near its left edge (beside every panel), in
    // picture pixels from the top-left.
    int outsideX, outsideY, insideX, insideY;
};

class WideWindowTest : public PlayScene, public ::testing::WithParamInterface<Window> {
  public:
    void SetUp() override {
        ProvideGameServices(engine);
        PlayScene::SetUp();
    }
    // Renders the window, opens a popup with `open`, and checks the picture is darkened outside and
    // inside the portrait column.
    void ExpectTheShadeDarkensTheWholeWindow(const std::function<void()>& open);
};

TEST_P(WideWindowTest, TheHourlyShadeDarkensTheWholeWindow) {
    ExpectTheShadeDarkensTheWholeWindow([this] {
        engine.GetClock().ShiftHours(5);
        HourGetCoinUI::_instance->CheckGetCoinHour();
        ASSERT_TRUE(HourGetCoinUI::_instance->GetNode().ActiveInHierarchy());
    });
}

TEST_P(WideWindowTest, TheLeaderboardsShadeDarkensTheWholeWindow) {
    ExpectTheShadeDarkensTheWholeWindow([this] {
        ASSERT_EQ(UI().Press("btnRank"), eng::PressResult::Clicked);
        Frame();
        ASSERT_NE(engine.Service<sdk::LeaderboardService>().Showing(), nullptr);
    });
}

TEST_P(WideWindowTest, TheSettingsPanelsShadeDarkensTheWholeWindow) {
    ExpectTheShadeDarkensTheWholeWindow([this] {
        ASSERT_EQ(UI().Press("btnSettings"), eng::PressResult::Clicked);
        ASSERT_TRUE(engine.Service<SettingsPanel>().Open());
    });
}

void WideWindowTest::ExpectTheShadeDarkensTheWholeWindow(const std::function<void()>& open) {
    const Window& w = GetParam();
    auto& render = engine.Service<eng::RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(w.width, w.height));
    Run(0.2);
    const eng::Image before = render.Capture();
    ASSERT_NO_FATAL_FAILURE(open());
    Run(0.2);
    const eng::Image after = render.Capture();
    for (auto [x, y] : {std::pair{w.outsideX, w.outsideY}, std::pair{w.insideX, w.insideY}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const float was = Brightness(before.At(x, y));
        ASSERT_GT(was, 0.1f) << "the world is drawn there";
        // The shade lets through about a third of what lies under it.
        EXPECT_LT(Brightness(after.At(x, y)), 0.6f * was);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WideWindowTest,
                         ::testing::Values(Window{"TwentyOneByNine", 1120, 480, 1100, 400, 440, 400},
                                           Window{"PhoneSideways", 844, 390, 830, 350, 325, 350}),
                         [](const ::testing::TestParamInfo<Window>& info) { return info.param.name; });

}  // namespace
}  // namespace rr
