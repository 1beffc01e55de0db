#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace eng {
namespace {

// The axes a shake may move along: 1 where the strength is not zero.
Vec3 AxisMask(const Vec3& strength) {
    return {strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f, strength.z != 0 ? 1.0f : 0.0f};
}

Vec3 FirstAxis(const Vec3& mask) {
    if (mask.x != 0) {
        return {1, 0, 0};
    }
    return mask.y != 0 ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
}

// A uniformly random direction within the masked axes.
Vec3 RandomDirection(Random& random, const Vec3& mask) {
    constexpr int kAttempts = 16;
    for (int i = 0; i < kAttempts; ++i) {
        // One draw after the other, z first, as this game has always drawn them natively: the order of a
        // call's arguments is the compiler's choice, and GCC and Clang (the browser's) choose differently.
        const float z = random.Range(-1.0f, 1.0f);
        const float y = random.Range(-1.0f, 1.0f);
        const float x = random.Range(-1.0f, 1.0f);
        const Vec3 v = Vec3(x, y, z) * mask;
        const float length = glm::length(v);
        if (length > 1e-3f && length <= 1) {
            return v / length;
        }
    }
    return FirstAxis(mask);
}

// Roughly opposite to `previous`, turned away from straight back by up to `randomness` degrees.
Vec3 NextDirection(Random& random, const Vec3& previous, const Vec3& mask, float randomness) {
    const Vec3 back = -previous;
    const float turn = glm::radians(random.Range(-randomness, randomness));
    const int movingAxes = static_cast<int>(mask.x + mask.y + mask.z);
    Vec3 axis;
    if (movingAxes == 2) {
        axis = Vec3(1) - mask;  // stay in the plane of the two moving axes
    } else {
        axis = glm::cross(back, RandomDirection(random, Vec3(1)));
        if (glm::length(axis) < 1e-3f) {
            return back;
        }
        axis = glm::normalize(axis);
    }
    const Vec3 turned = AngleAxis(turn, axis) * back * mask;
    const float length = glm::length(turned);
    return length > 1e-3f ? turned / length : back;
}

}  // namespace

void BuildShakePath(const ShakeSettings& settings, float duration, Random& random, std::vector<Vec3>& out) {
    out.clear();
    const Vec3 mask = AxisMask(settings.strength);
    // At least two slices, so there is one swing before the closing zero and the fade never
    // divides by zero.
    const int slices = std::max(2, static_cast<int>(std::lround(settings.vibrato * duration)));
    if (mask == Vec3(0)) {
        out.assign(static_cast<size_t>(slices), Vec3(0));
        return;
    }
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    Vec3 direction = RandomDirection(random, mask);
    for (int i = 0; i < slices - 1; ++i) {
        if (i > 0) {
            direction = NextDirection(random, direction, mask, randomness);
        }
        // With 5 slices the fading amplitudes are 1, 0.75, 0.5 and 0.25, followed by the closing
        // zero.
        const float amplitude =
            settings.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(slices - 1) : 1;
        Vec3 offset = direction * settings.strength * amplitude;
        if (settings.snapping) {
            offset = glm::round(offset);
        }
        out.push_back(offset);
    }
    out.push_back(Vec3(0));
}

Vec3 ShakeOffsetAt(const std::vector<Vec3>& path, float t, bool snapping) {
    if (path.empty()) {
        return Vec3(0);
    }
    // For 5 offsets, t = 0.5 scales to 2.5: halfway from path[1] to path[2]. At t = 1 the index is
    // capped at 4 and `within` is 1, giving the last offset exactly.
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size());
    const size_t index = std::min(static_cast<size_t>(scaled), path.size() - 1);
    const float within = std::min(scaled - static_cast<float>(index), 1.0f);
    const Vec3 from = index == 0 ? Vec3(0) : path[index - 1];
    const Vec3 offset = glm::mix(from, path[index], within);
    // Interpolating between whole offsets gives fractions, so snapping has to round again here.
    return snapping ? glm::round(offset) : offset;
}

}  // namespace eng
