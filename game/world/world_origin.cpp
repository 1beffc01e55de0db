/*
 * Moves the engine's origin along x after a fixed step and adds the same distance to a double, so
 * local x plus that sum stays the true distance. The free functions look the service up on each
 * call and fall back to a plain cast.
 */
#include "game/world/world_origin.h"

#include <cmath>

#include "engine/physics/origin_shift.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "game/tank/role_controller.h"

namespace rr {

WorldOrigin::WorldOrigin(eng::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(eng::FramePhase::FixedStep, [this] { AfterStep(); });
}

WorldOrigin::~WorldOrigin() {
    engine_.RemoveHook(hook_);
}

void WorldOrigin::AfterStep() {
    const RoleController* tank = RoleController::_instance;
    if (!enabled_ || !tank) {
        return;
    }
    const float x = tank->GetNode().Position().x;
    // Written as a negation so that a NaN position returns here too.
    if (!(x >= kShiftFrom)) {
        return;
    }
    // Whole steps, leaving the tank between one and two steps from the origin.
    const float by = (std::floor(x / kShiftStep) - 1) * kShiftStep;
    // At x = 30000 the quotient floors to 3, so the shift is 16384 and the tank lands at 13616.
    eng::ShiftOrigin(engine_, eng::Vec3(by, 0, 0));
    shifted_ += by;
}

double WorldX(eng::Engine& engine, float localX) {
    const WorldOrigin* origin = engine.FindService<WorldOrigin>();
    return origin ? origin->WorldX(localX) : static_cast<double>(localX);
}

float LocalX(eng::Engine& engine, double worldX) {
    const WorldOrigin* origin = engine.FindService<WorldOrigin>();
    return origin ? origin->LocalX(worldX) : static_cast<float>(worldX);
}

void ResetWorldOrigin(eng::Engine& engine) {
    if (auto* origin = engine.FindService<WorldOrigin>()) {
        // Clears only the sum; nothing in the scene is moved.
        origin->Reset();
    }
}

}  // namespace rr
