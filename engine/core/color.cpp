/*
 * Blends colours and converts them between RGB and HSV, with hue as a fraction of the full circle.
 * Both conversions divide that circle into six equal sectors.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

namespace eng {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Hsv RgbToHsv(const Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    // Black has no saturation, and testing for it avoids dividing by zero.
    out.s = max > 0 ? delta / max : 0;
    if (delta <= 0) {
        out.h = 0;
        return out;
    }
    float h;
    if (max == color.r) {
        h = (color.g - color.b) / delta;
    } else if (max == color.g) {
        h = 2 + (color.b - color.r) / delta;
    } else {
        h = 4 + (color.r - color.g) / delta;
    }
    h /= 6;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to
    // about 0.917.
    if (h < 0) {
        h += 1;
    }
    out.h = h;
    return out;
}

Color HsvToRgb(float h, float s, float v) {
    h -= std::floor(h);
    const float scaled = h * 6;
    // A tiny negative hue can round to exactly 1 above, making scaled 6; the remainder brings it
    // back to sector 0, red.
    const int sector = static_cast<int>(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

}  // namespace eng
