/*
 * Bounds how many streamed pieces can be live at once, from the camera's greatest travel between
 * clean-ups.
 */
#include "game/world/stream_capacity.h"

#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/time.h"

namespace rr {

float MostTravelBetweenCleanUps(const eng::Time& time, float period) {
    const float steps = std::ceil(period / time.fixedDeltaTime) + static_cast<float>(time.maxStepsPerFrame);
    return steps * eng::PhysicsWorld::kMaxTravelPerStep;
}

int MostLivePieces(const StreamedKind& kind, float travel) {
    // Written as !(x > 0) so that NaN is caught as well.
    if (!(kind.spacing > 0) || !std::isfinite(kind.spacing)) {
        return 0;
    }
    const float span = kind.behind + travel + kind.ahead + static_cast<float>(kind.batch) * kind.spacing;
    // A span of 50 at spacing 5 gives 10 + 2 = 12: eleven with both ends counted, one for the
    // shake.
    const double pieces = std::floor(static_cast<double>(span) / kind.spacing) + 2;
    return pieces > kMostPiecesStocked || !std::isfinite(pieces) ? 0 : static_cast<int>(pieces);
}

}  // namespace rr
