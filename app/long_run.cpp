/*
 * Taps until a run begins, then holds the tank's speed, with flags carrying progress between
 * Update calls.
 */
#include "app/long_run.h"

#include <utility>

#include "engine/scene/engine.h"
#include "engine/scene/input.h"

namespace rr {

// Stored in metres to compare with CameraX: 2.5 km becomes 2500.
LongRun::LongRun(eng::Engine& engine, double kilometres, std::function<eng::Vec2()> freeTapPoint)
    : engine_(engine), game_(engine), metres_(kilometres * 1000), freeTapPoint_(std::move(freeTapPoint)) {}

void LongRun::Update() {
    eng::Input& input = engine_.GetInput();
    // Released before any new press, so each tap spans one tick.
    if (pressed_) {
        input.Release();
        pressed_ = false;
    }
    if (!started_) {
        if (game_.RunInProgress()) {
            started_ = true;
        } else if (engine_.GetTime().unscaledTime >= kStartPatience) {
            stuck_ = true;
        } else if (game_.Run() && !engine_.Paused()) {
            input.SetPointerPosition(freeTapPoint_());
            input.Press();
            pressed_ = true;
        }
    }
    // Also reached in the call that first sees the run; one refusal is final, as stuck_ is never
    // cleared.
    if (started_ && !game_.HoldTankSpeed(kCruiseSpeed)) {
        stuck_ = true;
    }
}

}  // namespace rr
