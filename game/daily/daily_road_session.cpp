/*
 * Keeps the first day given, and reseeds the road's generator from it at each run's start.
 */
#include "game/daily/daily_road_session.h"

#include "game/daily/daily_day.h"

namespace rr {

int64_t DailyRoadSession::FixDay(int64_t utcDay) {
    if (!day_) {
        day_ = utcDay;
    }
    return *day_;
}

void DailyRoadSession::BeginRun() {
    road_.Seed(daily::DailySeed(day_.value_or(0)));
    active_ = true;
}

}  // namespace rr
