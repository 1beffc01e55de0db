/*
 * Drives the game through the engine's pointer input, as a small state machine stepped once per
 * Update. A shot is planned as a time and an angle window, fired by Tap and released on the
 * following Update. When the run is over its distance and shots are recorded once, then collect is
 * tried until it succeeds, which restarts the time limit.
 */
#include "app/bot.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/scene/engine.h"

namespace rr {
namespace {

// Forward and up: the pushes that carry the tank along the road.
constexpr float kWindowLow = 20;
constexpr float kWindowHigh = 70;
// A tumbling tank passes through the window soon; one that lies still gets a shot anyway.
constexpr double kPatience = 2.5;

}  // namespace

Bot::Bot(eng::Engine& engine, uint64_t seed, int runs, Hooks hooks, double tapsPerSecond)
    : engine_(engine),
      game_(engine),
      random_(seed),
      wanted_(runs),
      hooks_(std::move(hooks)),
      tapsPerSecond_(tapsPerSecond) {}

void Bot::Tap() {
    eng::Input& input = engine_.GetInput();
    // The position is set before the press, so that the press lands there.
    input.SetPointerPosition(hooks_.freeTapPoint ? hooks_.freeTapPoint() : eng::Vec2(0, 0));
    input.Press();
    released_ = false;
}

// With a tap rate of 4 the next tap is due 0.25 s on and giveUpAt_ equals notBefore_, so the angle
// no longer matters. Otherwise the window opens at 20 to 35 and closes at 55 to 70.
void Bot::PlanNextShot(double now) {
    if (tapsPerSecond_ > 0) {
        notBefore_ = now + 1 / tapsPerSecond_;
        giveUpAt_ = notBefore_;
        return;
    }
    notBefore_ = now + random_.Range(0.15f, 0.6f);
    giveUpAt_ = notBefore_ + kPatience;
    lowestAngle_ = random_.Range(kWindowLow, kWindowLow + 15);
    highestAngle_ = random_.Range(kWindowHigh - 15, kWindowHigh);
}

bool Bot::OutOfTime() {
    if (gaveUp_) {
        return true;
    }
    if (engine_.GetTime().unscaledTime - attemptStartedAt_ <= kRunTimeLimit) {
        return false;
    }
    gaveUp_ = true;
    std::fprintf(
        stderr, "recoil-road: --autoplay: run %zu did not end within %.0f s of game time; the bot gives up\n",
        runs_.size() + (awaitingCollect_ ? 0 : 1), kRunTimeLimit);
    return true;
}

void Bot::Update() {
    if (!released_) {
        engine_.GetInput().Release();
        released_ = true;
        return;
    }
    if (OutOfTime()) {
        return;
    }
    const std::optional<GameFacade::RunState> run = game_.Run();
    // While an advert covers the game the bot waits, like a player who cannot reach the game.
    if (!run || engine_.Paused()) {
        return;
    }
    const double now = engine_.GetTime().time;
    if (run->over) {
        // inRun_ lets a run that stays over for many frames be recorded just once.
        if (inRun_) {
            inRun_ = false;
            const double x = game_.CameraX();
            runs_.push_back({static_cast<int64_t>(std::max(0.0, x)), shots_});
            awaitingCollect_ = true;
            collectAt_ = now + random_.Range(0.5f, 1.5f);
        }
        if (awaitingCollect_ && now >= collectAt_ && hooks_.collect && hooks_.collect()) {
            awaitingCollect_ = false;
            attemptStartedAt_ = engine_.GetTime().unscaledTime;
        }
        return;
    }
    if (static_cast<int>(runs_.size()) >= wanted_ || run->outOfShells) {
        return;
    }
    // The run counts as started only after the first shot; inRun_ keeps the menu delay from being
    // drawn anew each frame.
    if (!run->started && !inRun_) {
        inRun_ = true;
        shots_ = 0;
        PlanNextShot(now + random_.Range(0.3f, 1.2f));
        return;
    }
    if (now < notBefore_) {
        return;
    }
    const float angle = game_.PushAngle();
    if ((angle >= lowestAngle_ && angle <= highestAngle_) || now >= giveUpAt_) {
        Tap();
        ++shots_;
        PlanNextShot(now);
    }
}

}  // namespace rr
