#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/math.h"
#include "game/flow/game_facade.h"

namespace eng {
class Engine;
}

namespace rr {

// Plays runs by itself (--autoplay): waits a moment on the menu, then taps whenever the tank's barrel
// points back and down, so that the recoil throws the tank forward and up; at game over it collects, which
// brings the next run. Every choice is drawn from its own generator, so a seed replays the same runs.
// Call Update before each engine tick. A run that has not ended and been collected within kRunTimeLimit
// seconds of game time (the scene makes it impossible: no road, a tank that never comes to rest) is given
// up: one line on stderr, and the bot is finished. With a tap rate it does not aim: it taps that many times a
// second of game time, as a finger drumming on the screen would.
class Bot {
  public:
    // The longest run seen in thousands of bot runs is about 14 s, menu to game over.
    static constexpr double kRunTimeLimit = 120;

    struct Hooks {
        // A screen point (pixels, origin bottom-left) over no UI control.
        std::function<eng::Vec2()> freeTapPoint;
        // Dismisses the finished run (the game-over screen's collect); false while that cannot be done yet.
        std::function<bool()> collect;
    };
    struct Run {
        int64_t metres = 0;  // the camera's x when the run ended, in whole metres
        int shots = 0;
    };

    // A tap is a frame down and a frame up: at the headless 60 frames a second, 30 taps a second is the
    // fastest any input can fire.
    static constexpr double kMostTapsPerSecond = 30;

    // `tapsPerSecond` 0: aims every shot.
    Bot(eng::Engine& engine, uint64_t seed, int runs, Hooks hooks, double tapsPerSecond = 0);

    void Update();
    bool Finished() const {
        return gaveUp_ || (static_cast<int>(runs_.size()) >= wanted_ && !awaitingCollect_);
    }
    // True when a run could not be finished within kRunTimeLimit.
    bool GaveUp() const { return gaveUp_; }
    const std::vector<Run>& Runs() const { return runs_; }

  private:
    void Tap();
    void PlanNextShot(double now);
    // Gives the run up once it has taken longer than kRunTimeLimit; true when it has.
    bool OutOfTime();

    eng::Engine& engine_;
    GameFacade game_;
    eng::Random random_;
    int wanted_;
    Hooks hooks_;
    double tapsPerSecond_;
    std::vector<Run> runs_;
    bool released_ = true;
    bool inRun_ = false;
    bool awaitingCollect_ = false;
    bool gaveUp_ = false;
    double attemptStartedAt_ = 0;  // unscaled game time at which the current run's attempt began
    int shots_ = 0;
    double notBefore_ = 0;  // no tap before this game time
    double giveUpAt_ = 0;   // tap anyway from this game time on
    double collectAt_ = 0;
    float lowestAngle_ = 0;  // the push window of the next shot
    float highestAngle_ = 0;
};

}  // namespace rr
