/*
 * Measures text and turns it into textured quads from a font atlas. LineWidth adds up advances and
 * kerning in atlas pixels, and both public functions scale the result to the requested size.
 * TextExtent reports the size of the whole block, while LayoutText uses the line widths to align
 * each line and then walks the same characters again to place the glyphs. The two walks must add
 * up the same amounts, or aligned lines would sit off their anchor.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace eng {
namespace {

// Horizontal (x) and vertical (y) placement of an anchor: 0 start, 0.5 middle, 1 end.
Vec2 AlignmentFraction(TextAnchor alignment) {
    switch (alignment) {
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
    // Reached only by a value outside the enumerators; it is placed as upper left.
    return {0, 0};
}

// Width in atlas pixels of the line starting at `from`.
int LineWidth(std::string_view text, size_t from, FontAtlas& atlas) {
    int pen = 0;
    char32_t previous = 0;
    // NextCodePoint moves `i` past the character it decodes, so the loop has no increment of its
    // own.
    for (size_t i = from; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp == U'\n') {
            break;
        }
        pen += atlas.Kerning(previous, cp) + atlas.Get(cp).advance;
        previous = cp;
    }
    return pen;
}

}  // namespace

Vec2 TextExtent(std::string_view text, float size, FontAtlas& atlas) {
    const float scale = size / static_cast<float>(atlas.PixelSize());
    int widest = 0;
    int lines = 0;
    // The bound is inclusive so that a trailing newline opens one more line: "a\n" counts two.
    // Empty text counts one line of zero width. Past the last line `from` becomes size + 1, which
    // ends the loop.
    for (size_t from = 0; from <= text.size(); ++lines) {
        widest = std::max(widest, LineWidth(text, from, atlas));
        const size_t end = text.find('\n', from);
        from = end == std::string_view::npos ? text.size() + 1 : end + 1;
    }
    return {static_cast<float>(widest) * scale, static_cast<float>(lines * atlas.LineHeight()) * scale};
}

void LayoutText(std::string_view text, float size, TextAnchor alignment, const UIBox& box, FontAtlas& atlas,
                ShapeMesh& out) {
    out.Clear();
    if (text.empty()) {
        return;
    }
    const float scale = size / static_cast<float>(atlas.PixelSize());
    const float lineHeight = static_cast<float>(atlas.LineHeight()) * scale;
    int lines = 1;
    for (char c : text) {
        lines += c == '\n';
    }
    const Vec2 fraction = AlignmentFraction(alignment);
    // The free height is shared out by the fraction: a box 100 high with two lines of 20 leaves
    // 60, so a middle anchor starts 30 down. A block taller than the box gives a negative share
    // and spills over both edges when centred.
    const float blockTop = box.min.y + (box.Size().y - lines * lineHeight) * fraction.y;
    const float atlasWidth = static_cast<float>(atlas.AtlasTexture().Width());
    const float atlasHeight = static_cast<float>(atlas.AtlasTexture().Height());

    size_t index = 0;
    for (int line = 0; line < lines; ++line) {
        // `index` stands at the start of this line, because the inner loop below consumes the
        // newline before it stops.
        const float width = static_cast<float>(LineWidth(text, index, atlas)) * scale;
        float penX = box.min.x + (box.Size().x - width) * fraction.x;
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
            // A glyph without ink, such as a space, adds no quad but still advances the pen.
            if (glyph.present && glyph.width > 0) {
                const Vec2 a(penX + glyph.offsetX * scale, lineTop + glyph.offsetY * scale);
                const Vec2 b = a + Vec2(glyph.width, glyph.height) * scale;
                const Vec2 uvA(glyph.x / atlasWidth, glyph.y / atlasHeight);
                const Vec2 uvB((glyph.x + glyph.width) / atlasWidth, (glyph.y + glyph.height) / atlasHeight);
                const int first = static_cast<int>(out.vertices.size());
                const Color white = Color::White();
                out.vertices.push_back({a, white, uvA});
                out.vertices.push_back({{b.x, a.y}, white, {uvB.x, uvA.y}});
                out.vertices.push_back({b, white, uvB});
                out.vertices.push_back({{a.x, b.y}, white, {uvA.x, uvB.y}});
                // Two triangles share the diagonal from `a` to `b`; the second quad, with first =
                // 4, gets 4, 5, 6 and 4, 6, 7.
                out.indices.insert(out.indices.end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
            }
            penX += static_cast<float>(glyph.advance) * scale;
        }
    }
}

}  // namespace eng
