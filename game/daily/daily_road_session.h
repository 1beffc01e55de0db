#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/random.h"

namespace eng {
class Engine;
}

namespace rr {

// Whether the run on the road is a daily one, and which day a session's daily runs are on. An engine
// service.
//
// The day is fixed by the session's first daily run (or by the replay being played), so that every daily
// run of one session, and its replay, is on the same road; the road has a generator of its own, seeded from
// the day, so that the taps and tumbles of a run, which draw from the game's generator, do not change it.
class DailyRoadSession {
  public:
    explicit DailyRoadSession(eng::Engine&) {}

    // The day of this session's daily runs: `utcDay` unless one was fixed before.
    int64_t FixDay(int64_t utcDay);
    std::optional<int64_t> Day() const { return day_; }

    // A daily run's road begins: its generator starts again from the day's seed.
    void BeginRun();
    void EndRun() { active_ = false; }
    bool Active() const { return active_; }
    eng::Random& RoadRandom() { return road_; }

  private:
    std::optional<int64_t> day_;
    bool active_ = false;
    eng::Random road_;
};

}  // namespace rr
