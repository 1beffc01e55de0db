#pragma once

namespace rr {

// The pace of a watched replay: how far its simulated time is ahead of the watcher's clock, which runs at
// 1x, 2x or 4x and stands while paused. The viewer simulates while it is not ahead and waits while it is.
class WatchPace {
  public:
    // A keyboard key as SDL names it: space pauses and resumes, '1', '2', '4' set the speed.
    void Key(int key);
    // A simulated frame of `seconds` has been played.
    void Simulated(double seconds);
    // `seconds` of real time have passed.
    void Waited(double seconds);
    // How long to wait before the next frame is due, in real seconds (0: due now); while paused, one
    // waiting step of the viewer.
    double WaitSeconds() const;

    bool Paused() const { return paused_; }
    int Speed() const { return speed_; }

    // A watcher that fell behind (a slow frame, a dragged window) is not raced to catch up by more than
    // this much simulated time.
    static constexpr double kMostBehind = 0.25;
    static constexpr double kPausedWait = 0.02;

  private:
    double ahead_ = 0;  // simulated seconds ahead of the watcher's clock
    int speed_ = 1;
    bool paused_ = false;
};

}  // namespace rr
