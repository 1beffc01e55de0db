/*
 * Measures text in atlas pixels, scales the result to drawing units and maps anchors to fractions
 * of the free space. LineWidth adds up kerning and advances just as LayOutGlyphs moves its pen, so
 * the width used for alignment matches the glyphs placed.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace eng {

Vec2 AnchorFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
            return {0, 0};
        case TextAnchor::UpperCenter:
            return {0.5f, 0};
        case TextAnchor::UpperRight:
            return {1, 0};
        case TextAnchor::MiddleLeft:
            return {0, 0.5f};
        case TextAnchor::MiddleCenter:
            return {0.5f, 0.5f};
        case TextAnchor::MiddleRight:
            return {1, 0.5f};
        case TextAnchor::LowerLeft:
            return {0, 1};
        case TextAnchor::LowerCenter:
            return {0.5f, 1};
        case TextAnchor::LowerRight:
            return {1, 1};
    }
    return {0, 0};
}

int LineWidth(std::string_view text, size_t from, FontAtlas& atlas) {
    int pen = 0;
    char32_t previous = 0;
    for (size_t i = from; i < text.size();) {
        // NextCodePoint moves `i` past the character it reads, which is why the loop has no step
        // of its own.
        const char32_t cp = NextCodePoint(text, i);
        if (cp == U'\n') {
            break;
        }
        pen += atlas.Kerning(previous, cp) + atlas.Get(cp).advance;
        previous = cp;
    }
    return pen;
}

Vec2 TextExtent(std::string_view text, float size, FontAtlas& atlas) {
    const float scale = size / static_cast<float>(atlas.PixelSize());
    int widest = 0;
    int lines = 0;
    // `<=` also counts the empty line after a final newline: "a\n" runs with from = 0 and 2,
    // giving two lines. Empty text is one line high for the same reason.
    for (size_t from = 0; from <= text.size(); ++lines) {
        widest = std::max(widest, LineWidth(text, from, atlas));
        const size_t end = text.find('\n', from);
        from = end == std::string_view::npos ? text.size() + 1 : end + 1;
    }
    return {static_cast<float>(widest) * scale, static_cast<float>(lines * atlas.LineHeight()) * scale};
}

}  // namespace eng
