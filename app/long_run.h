#pragma once

#include <functional>

#include "engine/scene/math.h"
#include "game/flow/game_facade.h"

namespace eng {
class Engine;
}

namespace rr {

// One run driven to a distance (--long-run KM), so a bench sees a run's frame cost at any distance: it taps
// once on the menu to start the run, then before every frame sets the tank going forward at kCruiseSpeed,
// whatever the road does. Finished once the camera is that far along, or when it cannot get there
// (FellShort): the run ended before, no run started within kStartPatience seconds of game time (a scene
// without a tank or a menu that takes no tap), or the tank has no body to drive.
class LongRun {
  public:
    // Under the physics' most per step (PhysicsWorld::kMaxTravelPerStep in a 0.02 s step: 100 m/s), about
    // the speed of a fast run.
    static constexpr float kCruiseSpeed = 90;
    static constexpr double kMostKilometres = 1000000;
    static constexpr double kStartPatience = 10;

    LongRun(eng::Engine& engine, double kilometres, std::function<eng::Vec2()> freeTapPoint);

    // Call before each engine tick.
    void Update();
    bool Finished() const { return FellShort() || game_.CameraX() >= metres_; }
    bool FellShort() const { return stuck_ || (started_ && !game_.RunInProgress()); }
    double Metres() const { return metres_; }

  private:
    eng::Engine& engine_;
    GameFacade game_;
    double metres_;
    std::function<eng::Vec2()> freeTapPoint_;
    bool pressed_ = false;
    bool started_ = false;
    bool stuck_ = false;
};

}  // namespace rr
