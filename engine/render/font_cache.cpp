/*
 * Decodes UTF-8 and supplies glyphs rasterised on demand. FontCache picks a fixed atlas size for
 * the requested height and opens that font on first use; FontAtlas then renders each code point
 * once, packs its inked pixels into its texture and remembers the result. Failures to start the
 * font library or open a font share one log flag, so a cache reports at most one of them.
 */
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Doubles from 256 until about twelve glyph heights fit along a side, capped at 2048: 20 px gives
// 256 (240 needed), 24 px gives 512 (288 needed), and 200 px stops at 2048.
int AtlasSide(int pixelSize) {
    int side = 256;
    while (side < pixelSize * 12 && side < 2048) {
        side *= 2;
    }
    return side;
}

}  // namespace

// The caller must pass an index below text.size(), since the lead byte is read unchecked. Every
// call advances by at least one byte, so a loop over damaged text still ends.
char32_t NextCodePoint(std::string_view text, size_t& index) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index++);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
    // 0xBF) gives -1 and is replaced by itself.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || index + extra > text.size()) {
        return kReplacement;
    }
    // Strips the length bits from the lead. For C3 A9, extra is 1, so 0xC3 & 0x1F is 3, and the
    // loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        unsigned char next = byte(index);
        // The offending byte is not consumed, so the next call starts at it and a valid character
        // after a cut sequence survives.
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++index;
    }
    return cp;
}

FontAtlas::FontAtlas(TTF_Font* font, int pixelSize, SDL_Renderer* renderer)
    : font_(font),
      pixelSize_(pixelSize),
      lineHeight_(TTF_FontLineSkip(font)),
      texture_("font" + std::to_string(pixelSize), AtlasSide(pixelSize), AtlasSide(pixelSize), {}) {
    texture_.Attach(renderer);
}

FontAtlas::~FontAtlas() {
    TTF_CloseFont(font_);
}

// Absent glyphs are remembered too, so each code point is rasterised, and any full-atlas warning
// logged, only once. Returned references stay valid as more glyphs are added, because
// unordered_map does not move its elements when it grows.
const Glyph& FontAtlas::Get(char32_t codePoint) {
    if (codePoint < ascii_.size()) {
        if (!asciiDone_[codePoint]) {
            ascii_[codePoint] = Rasterise(codePoint);
            asciiDone_[codePoint] = true;
        }
        return ascii_[codePoint];
    }
    auto it = others_.find(codePoint);
    if (it == others_.end()) {
        it = others_.emplace(codePoint, Rasterise(codePoint)).first;
    }
    return it->second;
}

// A previous code point of 0 means there is no glyph before this one, as at the start of a line.
int FontAtlas::Kerning(char32_t previous, char32_t next) const {
    return previous ? TTF_GetFontKerningSizeGlyphs32(font_, previous, next) : 0;
}

Glyph FontAtlas::Rasterise(char32_t codePoint) {
    Glyph glyph;
    int minX, maxX, minY, maxY, advance;
    if (codePoint == U'\n' || !TTF_GlyphIsProvided32(font_, codePoint) ||
        TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    // Set before rendering, so a glyph without ink, such as a space, or one that fails to render
    // still moves the pen.
    glyph.advance = advance;
    glyph.present = true;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        return glyph;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) {
        return glyph;
    }
    // Crop to the inked pixels; the surface's origin is the pen position at the top of the line.
    auto alphaAt = [&](int x, int y) {
        auto* row = static_cast<const uint32_t*>(argb->pixels) + static_cast<size_t>(y) * (argb->pitch / 4);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Starts as an inverted box; right stays -1 when no pixel has any alpha, and the packing is
    // then skipped.
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right >= 0) {
        int width = right - left + 1, height = bottom - top + 1;
        const int side = texture_.Width();
        // Glyphs fill rows from left to right with one empty pixel between them, so neighbours do
        // not touch. In a 256 atlas with the pen at 240, a width of 16 needs 257 and opens a new
        // row below the tallest glyph of the current one.
        if (penX_ + width + 1 > side) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + height + 1 > side) {
            Log::Warning("render: the " + std::to_string(pixelSize_) + " px glyph atlas is full; U+" +
                         std::to_string(static_cast<uint32_t>(codePoint)) + " is not drawn");
        } else {
            std::vector<uint8_t>& pixels = texture_.Pixels();
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    uint8_t* out = &pixels[(static_cast<size_t>(penY_ + y) * side + penX_ + x) * 4];
                    // Colour is plain white everywhere; the glyph's shape lives in alpha alone.
                    out[0] = out[1] = out[2] = 255;
                    out[3] = alphaAt(left + x, top + y);
                }
            }
            texture_.Upload(penX_, penY_, width, height);
            glyph.x = penX_;
            glyph.y = penY_;
            glyph.width = width;
            glyph.height = height;
            glyph.offsetX = left;
            glyph.offsetY = top;
            penX_ += width + 1;
            rowHeight_ = std::max(rowHeight_, height);
        }
    }
    SDL_FreeSurface(argb);
    return glyph;
}

FontCache::FontCache() = default;

FontCache::~FontCache() {
    // The atlases close their fonts on destruction, which must happen before TTF_Quit, so they
    // cannot be left to the implicit member destruction.
    for (auto& weight : atlases_) {
        for (auto& atlas : weight) {
            atlas.reset();
        }
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// A request for 50 px picks 64, so text is normally scaled down; only requests above 200 are
// scaled up.
size_t FontCache::AtlasIndex(float pixelHeight) {
    for (size_t i = 0; i < kAtlasSizes.size(); ++i) {
        if (static_cast<float>(kAtlasSizes[i]) >= pixelHeight) {
            return i;
        }
    }
    return kAtlasSizes.size() - 1;
}

// A failure leaves the slot empty, so the next call tries again, without logging again.
FontAtlas* FontCache::AtlasFor(FontWeight weight, float pixelHeight) {
    const size_t face = weight == FontWeight::Bold ? 1 : 0;
    const size_t index = AtlasIndex(pixelHeight);
    std::unique_ptr<FontAtlas>& atlas = atlases_[face][index];
    if (atlas) {
        return atlas.get();
    }
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (!failureLogged_) {
                failureLogged_ = true;
                Log::Error(std::string("render: no text, SDL_ttf did not start: ") + TTF_GetError());
            }
            return nullptr;
        }
        ttfStarted_ = true;
    }
    TTF_Font* font = TTF_OpenFont(kFontFiles[face], kAtlasSizes[index]);
    if (!font) {
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Error(std::string("render: no text, cannot open ") + kFontFiles[face] + ": " +
                       TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontKerning(font, 1);
    atlas = std::make_unique<FontAtlas>(font, kAtlasSizes[index], renderer_);
    return atlas.get();
}

// Remembers the renderer for atlases made later and passes it on to those that exist.
void FontCache::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    for (auto& weight : atlases_) {
        for (auto& atlas : weight) {
            if (atlas) {
                atlas->Attach(renderer);
            }
        }
    }
}

}  // namespace eng
