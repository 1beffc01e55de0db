/*
 * Picks a tumble angle in up to three draws: one for the base angle, then, only on a repeat, one
 * or two more to choose a substitute from that angle's row.
 */
#include "game/tank/tumble_table.h"

#include <array>

#include "engine/core/random.h"

namespace rr {
namespace {

struct Redirect {
    float base;
    float low;     // r < 34
    float middle;  // r >= 34, r2 < 67
    float high;    // r >= 34, r2 >= 67
};

constexpr std::array<Redirect, 4> kRedirects{{
    {-180, -360, 180, 360},
    {-360, -180, 180, 360},
    {180, -180, -360, 360},
    {360, -360, 180, -180},
}};

float BaseAngle(int draw) {
    if (draw < 25) {
        return -180;
    }
    if (draw < 50) {
        return -360;
    }
    if (draw < 75) {
        return 180;
    }
    return 360;
}

}  // namespace

float ChooseTumbleTarget(float lastTarget, eng::Random& random, int& chance) {
    chance = random.Range(0, 100);
    const float base = BaseAngle(chance);
    if (base != lastTarget) {
        return base;
    }
    // BaseAngle returns just the four bases listed in the table, so a row is found. These whole
    // numbers are exact as floats, so comparing with == works.
    const Redirect* row = nullptr;
    for (const Redirect& redirect : kRedirects) {
        if (redirect.base == base) {
            row = &redirect;
        }
    }
    if (random.Range(0, 100) < 34) {
        return row->low;
    }
    // A fresh draw splits the remaining 66%: middle gets about 44% overall, high about 22%.
    return random.Range(0, 100) < 67 ? row->middle : row->high;
}

}  // namespace rr
