// The watcher's clock of a replay shown in a window: its speeds, its pause, and how far it lets a slow
// watcher fall behind.
#include "app/watch_pace.h"

#include <gtest/gtest.h>

namespace {

using rr::WatchPace;

TEST(WatchPace, WaitsTheSimulatedTimeAheadAtItsSpeed) {
    struct Case {
        const char* keys;
        double simulated, waited;
        double wait;  // expected WaitSeconds afterwards
    };
    const Case cases[] = {
        {"", 0.1, 0.0, 0.1},     {"", 0.1, 0.04, 0.06},
        {"", 0.1, 0.1, 0.0},     {"", 0.1, 0.5, 0.0},  // behind: due at once
        {"2", 0.1, 0.02, 0.03},                        // (0.1 - 0.04) / 2
        {"4", 0.1, 0.02, 0.005}, {"4", 0.1, 0.025, 0.0},
        {"41", 0.1, 0.04, 0.06}, {"x3", 0.1, 0.04, 0.06},  // other keys change nothing
    };
    for (const Case& c : cases) {
        WatchPace pace;
        for (const char* key = c.keys; *key; ++key) {
            pace.Key(*key);
        }
        pace.Simulated(c.simulated);
        pace.Waited(c.waited);
        EXPECT_NEAR(pace.WaitSeconds(), c.wait, 1e-12) << "keys '" << c.keys << "'";
    }
}

TEST(WatchPace, StandsWhilePaused) {
    WatchPace pace;
    pace.Simulated(0.1);
    pace.Key(' ');
    EXPECT_TRUE(pace.Paused());
    pace.Waited(10);
    EXPECT_EQ(pace.WaitSeconds(), WatchPace::kPausedWait);
    pace.Key(' ');
    EXPECT_FALSE(pace.Paused());
    EXPECT_NEAR(pace.WaitSeconds(), 0.1, 1e-12);  // the pause took none of it
}

TEST(WatchPace, AWatcherFarBehindIsNotRacedToCatchUp) {
    for (const double behind : {WatchPace::kMostBehind - 0.01, WatchPace::kMostBehind + 0.01, 10.0}) {
        WatchPace pace;
        pace.Waited(behind);
        const double owed = std::min(behind, WatchPace::kMostBehind);
        pace.Simulated(owed - 0.001);
        EXPECT_EQ(pace.WaitSeconds(), 0) << behind;
        pace.Simulated(0.002);
        EXPECT_NEAR(pace.WaitSeconds(), 0.001, 1e-9) << behind;
    }
}

}  // namespace
