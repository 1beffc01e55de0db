#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/texture_registry.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class FontWeight { Regular, Bold };

// One glyph's place in its atlas and its metrics, in the atlas's pixels.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // rectangle in the atlas
    int offsetX = 0;                          // pen to the glyph's left edge
    int offsetY = 0;                          // line top to the glyph's top edge
    int advance = 0;
    bool present = false;
};

// DejaVu Sans at one pixel size, its glyphs rasterised on first use into one texture.
class FontAtlas {
  public:
    // Takes ownership of `font`, opened at `pixelSize`.
    FontAtlas(TTF_Font* font, int pixelSize, SDL_Renderer* renderer);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    int LineHeight() const { return lineHeight_; }
    // The glyph of a code point (a missing one has present == false and an advance of 0).
    const Glyph& Get(char32_t codePoint);
    int Kerning(char32_t previous, char32_t next) const;
    Texture& AtlasTexture() { return texture_; }
    void Attach(SDL_Renderer* renderer) { texture_.Attach(renderer); }

  private:
    Glyph Rasterise(char32_t codePoint);

    TTF_Font* font_;
    int pixelSize_;
    int lineHeight_;
    Texture texture_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiDone_{};
    std::unordered_map<char32_t, Glyph> others_;
};

// Fonts by weight and size. Text of any size is drawn from an atlas of a nearby fixed size, scaled, so
// the number of atlases stays small however sizes and camera zoom change.
class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The atlas to draw text `pixelHeight` pixels high with (nullptr when the font is unavailable).
    FontAtlas* AtlasFor(FontWeight weight, float pixelHeight);
    // Whether that atlas is made already.
    bool HasAtlasFor(FontWeight weight, float pixelHeight) const {
        return atlases_[weight == FontWeight::Bold ? 1 : 0][AtlasIndex(pixelHeight)] != nullptr;
    }
    void Attach(SDL_Renderer* renderer);

    // Index into kAtlasSizes of the smallest size at or above the request, or of the largest.
    static size_t AtlasIndex(float pixelHeight);

    static constexpr std::array<int, 13> kAtlasSizes{12, 16, 20, 24, 32, 40, 48, 64, 80, 100, 128, 160, 200};

  private:
    bool ttfStarted_ = false;
    bool failureLogged_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::array<std::array<std::unique_ptr<FontAtlas>, kAtlasSizes.size()>, 2> atlases_;  // by weight, size
};

// Next code point of UTF-8 `text` at `index` (advanced); U+FFFD for a damaged sequence.
char32_t NextCodePoint(std::string_view text, size_t& index);

}  // namespace eng
