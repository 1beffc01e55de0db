#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/data/my_data_manager.h"
#include "game/flow/game_events.h"
#include "game/online/leaderboard_manager.h"
#include "game/online/mirel_manager.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "support/temp_dir.h"

namespace rr {

// A profile and the online objects: the leaderboard link (kept across loads) and, when asked for, a scene
// root holding the LeaderboardManager. Posts are seen as "score_posted" events with their game time.
class OnlineScene : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.05;
    static constexpr const char* kBoard = "rr_best_distance";

    struct Post {
        double time;
        int64_t score;
    };

    void SetUp() override {
        MyDataManager::storePath = (dir.Path() / "profile.db").string();
        profile = &engine.CreateRoot("Play").AddComponent<MyDataManager>();
        profile->InitAllData();
        eng::Node& online = engine.CreateRoot("Online");
        mirel = &online.AddComponent<MirelManager>();
        mirel->strLeaderboardId = kBoard;
        listener_ = GameEvents::Listen([this](std::string_view name, const nlohmann::json& fields) {
            if (name == "score_posted") {
                posts.push_back({engine.GetTime().time, fields.at("score").get<int64_t>()});
            }
        });
    }
    void TearDown() override { GameEvents::Unlisten(listener_); }

    // A scene root with a LeaderboardManager, as the play scene holds it.
    LeaderboardManager& AddLeaderboardScene(const std::string& name = "LeaderboardScene") {
        return engine.CreateRoot(name).AddComponent<LeaderboardManager>();
    }
    sdk::LeaderboardService& Service() { return engine.Service<sdk::LeaderboardService>(); }
    std::optional<int64_t> BoardScore() {
        return Service().OwnEntry(kBoard).has_value()
                   ? std::optional<int64_t>(Service().OwnEntry(kBoard)->score)
                   : std::nullopt;
    }

    // The first frame of a scene just added: its behaviours start. Returns that frame's game time.
    double StartScene() {
        Frame();
        return engine.GetTime().time;
    }
    void Frame() { engine.Tick(kFrame); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
        }
    }

    test::TempDir dir;
    eng::LogCapture log;
    eng::Engine engine;
    MyDataManager* profile = nullptr;
    MirelManager* mirel = nullptr;
    std::vector<Post> posts;

  private:
    int listener_ = -1;
};

}  // namespace rr
