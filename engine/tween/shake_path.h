#pragma once

#include <vector>

#include "engine/scene/math.h"

namespace eng {

class Random;

struct ShakeSettings {
    Vec3 strength{1, 1, 1};  // largest offset along each axis; an axis with 0 does not move
    int vibrato = 10;        // oscillations per second
    float randomness = 90;   // degrees a swing may turn away from straight back, 0..180
    bool snapping = false;   // offsets in whole units
    bool fadeOut = true;     // swings shrink to nothing by the end; otherwise they keep full strength
};

// The offsets a shake passes through, in order, one per equal slice of its duration; the last is always
// zero, so a shake ends where it started. Fills `out` (reusing its capacity) and draws from `random`.
void BuildShakePath(const ShakeSettings& settings, float duration, Random& random, std::vector<Vec3>& out);

// The offset at eased progress `t` (0..1) along a path from BuildShakePath, starting from zero.
Vec3 ShakeOffsetAt(const std::vector<Vec3>& path, float t, bool snapping);

}  // namespace eng
