#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "support/fresh_game.h"
#include "support/temp_dir.h"

namespace rr {

// The play scene as it ships, on a fixed local clock, its advert networks filling every load and
// settled (the first adverts loaded), the player signed in. Input goes in as a player's would: screen
// points of a 1080 x 1920 screen (no render target), origin bottom-left. The game's events are kept.
class PlayScene : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr eng::LocalDateTime kLaunch{1'800'000'000'000'000};

    void SetUp() override {
        test::PrepareFreshGame(dir);
        listener_ = GameEvents::Listen([this](std::string_view name, const nlohmann::json& fields) {
            events.emplace_back(std::string(name), fields);
        });
        engine.SetClock(std::make_unique<eng::FixedClock>(kLaunch));
        engine.Service<sdk::LeaderboardService>().SetSignedIn(true);
        engine.Service<sdk::AdSimulator>().SetFill(true);
        eng::SceneLoader().LoadInto(engine, std::make_shared<eng::SceneDocument>(eng::SceneDocument::Load(
                                                std::string(RR_SOURCE_DIR) + "/assets/play.json")));
        Run(8);
        ASSERT_NE(GameRunManager::_instance, nullptr);
        ASSERT_TRUE(ADSManager::instance && ADSManager::instance->GetRewardedADReady());
    }
    void TearDown() override { GameEvents::Unlisten(listener_); }

    void Frame() { engine.Tick(kFrame); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
        }
    }
    eng::UISystem& UI() { return engine.Service<eng::UISystem>(); }
    sdk::AdSimulator& Ads() { return engine.Service<sdk::AdSimulator>(); }

    // The screen point at the middle of a control that can be pressed now.
    eng::Vec2 PointOf(std::string_view control) {
        eng::Vec2 screen{0, 0};
        EXPECT_EQ(UI().Locate(control, screen), eng::PressResult::Clicked) << control;
        return screen;
    }
    // A screen point over no control, where a player taps to fire.
    std::optional<eng::Vec2> OpenGround() {
        for (float y : {0.35f, 0.45f, 0.25f, 0.55f}) {
            for (float x : {0.5f, 0.3f, 0.7f}) {
                const eng::Vec2 screen(x * 1080, y * 1920);
                if (!UI().Raycast(UI().ScreenToDesign(screen))) {
                    return screen;
                }
            }
        }
        return std::nullopt;
    }
    // A press and a release at `screen` in one frame, as a quick tap on a touch screen or an automated
    // click arrives.
    void Click(const eng::Vec2& screen) {
        eng::Input& input = engine.GetInput();
        input.SetPointerPosition(screen);
        input.Press();
        input.Release();
        Frame();
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& event) { return event.first == name; }));
    }
    std::optional<nlohmann::json> Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->first == name) {
                return it->second;
            }
        }
        return std::nullopt;
    }

    test::TempDir dir;
    eng::Engine engine;
    std::vector<std::pair<std::string, nlohmann::json>> events;

  private:
    int listener_ = 0;
};

}  // namespace rr
