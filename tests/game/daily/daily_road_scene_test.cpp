// The daily road laid in the shipped play scene: once, on the clock's UTC day.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/engine.h"
#include "game/daily/daily_road_session.h"
#include "game/data/play_datas.h"
#include "game/flow/game_run_manager.h"
#include "tests/game/flow/play_scene.h"

namespace rr {
namespace {

class DailyRoadScene : public PlayScene {
  protected:
    int DailyRoadEvents() const {
        int count = 0;
        for (const auto& [name, fields] : events) {
            count += name == "daily_road" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DailyRoadScene, IsLaidOnceOnTheClocksUtcDay) {
    auto& daily = engine.Provide<DailyRoadSession>();
    GameRunManager::_instance->StartDailyRoad();
    Frame();
    ASSERT_EQ(DailyRoadEvents(), 1);
    EXPECT_TRUE(daily.Active());
    EXPECT_EQ(daily.Day(), 20'833);  // 1,800,000,000 s after 1970 is 2027-01-15T08:00:00
    const auto laid =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == "daily_road"; });
    EXPECT_EQ(laid->second["day"], "2027-01-15");
    EXPECT_EQ(PlayDatas::N_nBullet, 8);
    PlayDatas::N_nBullet = 3;  // a second lay would set it again
    GameRunManager::_instance->StartDailyRoad();
    Frame();
    EXPECT_EQ(DailyRoadEvents(), 1);
    EXPECT_EQ(PlayDatas::N_nBullet, 3);
}

}  // namespace
}  // namespace rr
