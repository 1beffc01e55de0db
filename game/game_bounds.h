#pragma once

#include "engine/io/value_bounds.h"

namespace rr {

// The ranges of the game's scene values that reach the physics, an allocation or a loop count. Listed in
// docs/scene-format.md with the engine's own.
struct GameBounds {
    // Spacing of road and background pieces, and how far a base piece moves the next one on (after its
    // transform), metres.
    static constexpr eng::ValueBounds kPieceSpacing{1, 1000};
    static constexpr eng::ValueBounds kCleanUpDistance{1, 10000};
    static constexpr eng::ValueBounds kDecorationChange{1, 1000000};
    // Instances a pool template is given ahead.
    static constexpr eng::ValueBounds kPreload{0, 1000};
    // Camera shakes: back-and-forth count, seconds, metres.
    static constexpr eng::ValueBounds kShakeCount{0, 100};
    static constexpr eng::ValueBounds kShakeTime{0.01, 10};
    static constexpr eng::ValueBounds kShakeStrength{-100, 100};
    // The follow camera's catch-up speed (per second) and highest y.
    static constexpr eng::ValueBounds kCameraSpeed{0.01, 1000};
    static constexpr eng::ValueBounds kCameraMaxY{0.01, 10000};
    // The tank: the torque of a shot, and its turn speeds in degrees per second.
    static constexpr eng::ValueBounds kTorque{-10000, 10000};
    static constexpr eng::ValueBounds kTurnSpeed{1, 100000};
    static constexpr eng::ValueBounds kShellSpeed{0.01, 10000};
    // Per-tank tables: bonus shells and upgrade levels, and unlock distances in metres.
    static constexpr eng::ValueBounds kTankBonus{0, 1000};
    static constexpr eng::ValueBounds kUnlockMetres{0, 10000000};
};

}  // namespace rr
