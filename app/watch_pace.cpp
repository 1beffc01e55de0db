/*
 * Keeps a replay's lead over the watcher's clock: simulated frames add to it, real time takes it
 * away.
 */
#include "app/watch_pace.h"

#include <algorithm>

namespace rr {

void WatchPace::Key(int key) {
    switch (key) {
        case ' ':
            paused_ = !paused_;
            break;
        case '1':
        case '2':
        case '4':
            speed_ = key - '0';
            break;
        default:
            break;
    }
}

void WatchPace::Simulated(double seconds) {
    ahead_ += seconds;
}

void WatchPace::Waited(double seconds) {
    if (!paused_) {
        // At 4x, 0.05 real seconds lower a lead of 0.3 to 0.1, a wait of 0.025.
        ahead_ = std::max(-kMostBehind, ahead_ - seconds * speed_);
    }
}

double WatchPace::WaitSeconds() const {
    if (paused_) {
        return kPausedWait;
    }
    return ahead_ > 0 ? ahead_ / speed_ : 0;
}

}  // namespace rr
