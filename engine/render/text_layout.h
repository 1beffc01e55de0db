#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/render/font_cache.h"
#include "engine/scene/math.h"

namespace eng {

// Where text sits relative to the point (or inside the box) it is drawn at.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchors by the names scene files use ("UpperLeft" ... "LowerRight").
inline constexpr std::array<std::pair<const char*, TextAnchor>, 9> kTextAnchorNames{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

struct TextStyle {
    float size = 48;  // line height in the units of the space drawn in (design units or metres)
    Color color;
    TextAnchor anchor = TextAnchor::UpperLeft;
    FontWeight weight = FontWeight::Regular;
};

// Horizontal (x) and vertical (y) placement of an anchor: 0 start, 0.5 middle, 1 end.
Vec2 AnchorFraction(TextAnchor anchor);

// Width in atlas pixels of the line of `text` starting at byte `from` (up to the next '\n').
int LineWidth(std::string_view text, size_t from, FontAtlas& atlas);

// Width and height of `text` laid out at `size` units per line: its widest line and its lines.
Vec2 TextExtent(std::string_view text, float size, FontAtlas& atlas);

// One inked glyph of laid-out text: its rectangle (a top-left, b bottom-right) and its place in the atlas.
struct GlyphQuad {
    Vec2 a, b;
    Vec2 uvA, uvB;
};

// Lays `text` ('\n' starts a line) out at `size` units per line in a frame with y down, calling
// `emit(const GlyphQuad&)` for each inked glyph of `atlas`. The block of lines is placed inside the box
// at `boxMin` of `boxSize` by `anchor` (UpperLeft: against the box's top-left corner; MiddleCenter:
// centred in it; ...), each line aligned on its own; an empty box puts the anchor point at `boxMin`.
template <typename Emit>
void LayOutGlyphs(std::string_view text, float size, TextAnchor anchor, const Vec2& boxMin,
                  const Vec2& boxSize, FontAtlas& atlas, Emit&& emit) {
    if (text.empty()) {
        return;
    }
    const float scale = size / static_cast<float>(atlas.PixelSize());
    const float lineHeight = static_cast<float>(atlas.LineHeight()) * scale;
    int lines = 1;
    for (char c : text) {
        lines += c == '\n';
    }
    const Vec2 fraction = AnchorFraction(anchor);
    const float blockTop = boxMin.y + (boxSize.y - lines * lineHeight) * fraction.y;
    const float atlasWidth = static_cast<float>(atlas.AtlasTexture().Width());
    const float atlasHeight = static_cast<float>(atlas.AtlasTexture().Height());

    size_t index = 0;
    for (int line = 0; line < lines; ++line) {
        const float width = static_cast<float>(LineWidth(text, index, atlas)) * scale;
        float penX = boxMin.x + (boxSize.x - width) * fraction.x;
        const float lineTop = blockTop + static_cast<float>(line) * lineHeight;
        char32_t previous = 0;
        while (index < text.size()) {
            const char32_t cp = NextCodePoint(text, index);
            if (cp == U'\n') {
                break;
            }
            penX += static_cast<float>(atlas.Kerning(previous, cp)) * scale;
            previous = cp;
            const Glyph& glyph = atlas.Get(cp);
            if (glyph.present && glyph.width > 0) {
                GlyphQuad quad;
                quad.a = Vec2(penX + glyph.offsetX * scale, lineTop + glyph.offsetY * scale);
                quad.b = quad.a + Vec2(glyph.width, glyph.height) * scale;
                quad.uvA = Vec2(glyph.x / atlasWidth, glyph.y / atlasHeight);
                quad.uvB = Vec2((glyph.x + glyph.width) / atlasWidth, (glyph.y + glyph.height) / atlasHeight);
                emit(quad);
            }
            penX += static_cast<float>(glyph.advance) * scale;
        }
    }
}

}  // namespace eng
