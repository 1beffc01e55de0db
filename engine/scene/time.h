#pragma once

#include <cstdint>

namespace eng {

// Game time. Advances only when the engine ticks; everything that waits reads this, never a wall clock.
struct Time {
    double time = 0;          // scaled game time at the start of the current frame
    float deltaTime = 0;      // scaled duration of the current frame (fixedDeltaTime inside a fixed step)
    double unscaledTime = 0;  // sum of unscaled frame durations
    float unscaledDeltaTime = 0;
    double fixedTime = 0;  // game time of the current or last fixed step
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int maxStepsPerFrame = 8;  // fixed steps a single frame may run; the rest of the backlog is dropped
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    // Fraction of a fixed step accumulated but not yet simulated, for interpolated drawing (0..1).
    float interpolation = 0;
};

}  // namespace eng
