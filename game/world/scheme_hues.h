#pragma once

namespace rr {

// The sky and background hues of one colour scheme, from the road hue and a random shift.
struct SchemeHues {
    float fSkyH = 0;  // road hue + shift, not yet clamped
    float fBG2H = 0;  // about a third of the way from the road hue toward the sky hue
    float fBG3H = 0;  // about two thirds of the way
};

// Single precision throughout; the factors are 0.33 and 0.66 (not thirds), so a shift up and the same
// shift down are not mirror images.
SchemeHues DeriveSchemeHues(float fRoadH, float fShift);

}  // namespace rr
