/*
 * Blends from the lower hue upward in both branches: road 100 with shift 30 gives 109.9 and 119.8,
 * with shift -30 gives 89.8 and 79.9.
 */
#include "game/world/scheme_hues.h"

namespace rr {

SchemeHues DeriveSchemeHues(float fRoadH, float fShift) {
    const float c = fRoadH;
    const float s = c + fShift;
    SchemeHues hues;
    hues.fSkyH = s;
    if (s > c) {
        hues.fBG2H = c + (s - c) * 0.33f;
        hues.fBG3H = c + (s - c) * 0.66f;
    } else {
        hues.fBG2H = s + (c - s) * 0.66f;
        hues.fBG3H = s + (c - s) * 0.33f;
    }
    return hues;
}

}  // namespace rr
