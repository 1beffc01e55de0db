#pragma once

namespace eng {

// RGBA with floats in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& from, const Color& to, float t);
    bool operator==(const Color&) const = default;
};

struct Hsv {
    float h = 0, s = 0, v = 0;
};

// Hue, saturation and value of a colour, each 0..1; alpha is ignored.
Hsv RgbToHsv(const Color& color);
// An opaque colour from hue, saturation and value. Hues a little outside 0..1 wrap around the circle;
// saturation and value are not clamped, so values above 1 give components above 1.
Color HsvToRgb(float h, float s, float v);

}  // namespace eng
