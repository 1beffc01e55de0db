/*
 * Compares the rasteriser with SDL's software renderer on random triangles, then checks its own
 * rules for shared edges and damaged input. DrawBoth renders one list of triangles through both
 * over the same background and returns two pixel arrays in the same format. Because the two place
 * edges slightly differently, the comparison looks at neighbouring pixels and allows a few misses.
 * The other tests read the rasteriser's pixels directly.
 */
#include "engine/render/rasteriser.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/random.h"

namespace eng {
namespace {

constexpr int kSize = 64;

// The same triangles drawn by SDL's software renderer and by the rasteriser, on the same background.
struct Pictures {
    std::vector<uint32_t> sdl, ours;
};

// Renders the triangles over one background with both renderers. A texture is square, textureSize
// pixels a side with four bytes each, and null draws untextured.
Pictures DrawBoth(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                  const std::vector<uint8_t>* texture = nullptr, int textureSize = 0) {
    // The software renderer draws straight into this surface. ARGB8888 puts red in bits 16 to 23,
    // the layout in which the rasteriser's pixels are read as well.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 40, 80, 120, 255);
    SDL_RenderClear(renderer);
    // This sets blending for plain draws such as untextured geometry. A texture carries its own
    // blend mode, set separately below.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, textureSize,
                                   textureSize);
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(handle, nullptr, texture->data(), textureSize * 4);
    }
    SDL_RenderGeometry(renderer, handle, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // SDL batches its render commands, so without a flush the surface might not hold the triangles
    // yet.
    SDL_RenderFlush(renderer);
    Pictures pictures;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    // Copied out before the surface is freed. One run of kSize * kSize values is enough because
    // rows of 32-bit pixels have no padding here.
    pictures.sdl.assign(pixels, pixels + kSize * kSize);
    if (handle) {
        SDL_DestroyTexture(handle);
    }
    // Goes before the surface, since the renderer draws into it, and after the texture, which
    // belongs to the renderer.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);

    pictures.ours.assign(kSize * kSize, 0);
    Rasteriser raster;
    raster.SetTarget(pictures.ours.data(), kSize, kSize, kSize);
    raster.FillRect(0, 0, kSize, kSize, 40, 80, 120, 255);
    RasterTexture pixelsOfTexture;
    if (texture) {
        pixelsOfTexture = {texture->data(), textureSize, textureSize};
    }
    raster.DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()), texture ? &pixelsOfTexture : nullptr);
    return pictures;
}

// Gives the largest difference among blue, green and red. Alpha is left out because the shift
// stops before 24. For 0xFF102030 and 0xFF182030 red differs by 8, so the result is 8.
int ChannelDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

SDL_Vertex At(float x, float y, SDL_Color color, float u = 0, float v = 0) {
    return {{x, y}, color, {u, v}};
}

struct Case {
    const char* name;
    bool gradient;
    bool translucent;
    int tolerance;  // levels; steep random gradients change fast across the edge shift
};

// Random untextured triangles: the rasteriser must cover the same pixels as SDL
// and give them the same colour within a few levels (gradients are interpolated in a different order).
TEST(RasteriserTest, MatchesSdlsSoftwareRenderer) {
    const Case cases[] = {
        {"flat opaque", false, false, 6},
        {"flat translucent", false, true, 6},
        {"gradient opaque", true, false, 24},
        {"gradient translucent", true, true, 24},
    };
    for (const Case& c : cases) {
        // Seeded anew for each case, so its triangles do not depend on the cases before it.
        Random random(7);
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        for (int t = 0; t < 12; ++t) {
            auto colour = [&] {
                return SDL_Color{static_cast<Uint8>(random.Range(0, 256)),
                                 static_cast<Uint8>(random.Range(0, 256)),
                                 static_cast<Uint8>(random.Range(0, 256)),
                                 static_cast<Uint8>(c.translucent ? random.Range(40, 220) : 255)};
            };
            const SDL_Color flat = colour();
            for (int k = 0; k < 3; ++k) {
                // Reaches 8 pixels past the 64-pixel picture on each side, so some triangles are
                // clipped.
                vertices.push_back(At(random.Range(-8.0f, 72.0f), random.Range(-8.0f, 72.0f),
                                      c.gradient ? colour() : flat, random.Value(), random.Value()));
                indices.push_back(static_cast<int>(vertices.size()) - 1);
            }
        }
        const Pictures pictures = DrawBoth(vertices, indices);
        // SDL snaps vertices to half pixels where we keep 1/256, so an edge may land one pixel over: each of
        // our pixels must match SDL's at the same place or next to it.
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy) {
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        // Clamped at the borders, so at x = 0 the left neighbour is column 0 again
                        // and not the end of the previous row.
                        const int sx = std::clamp(x + dx, 0, kSize - 1),
                                  sy = std::clamp(y + dy, 0, kSize - 1);
                        matched = ChannelDistance(pictures.sdl[sy * kSize + sx],
                                                  pictures.ours[y * kSize + x]) <= c.tolerance;
                    }
                }
                differing += !matched;
            }
        }
        // Allows 4096 / 100 = 40 unmatched pixels, about one in a hundred.
        EXPECT_LE(differing, kSize * kSize / 100) << c.name;
    }
}

// A translucent quad as two triangles: the shared diagonal must be blended once, not twice or never.
TEST(RasteriserTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    // White at alpha 128 over black gives a red of 128. A second blend would raise it to about
    // 192, which the check below rejects.
    const SDL_Color half{255, 255, 255, 128};
    const std::vector<SDL_Vertex> quad{At(3.3f, 5.1f, half), At(60.2f, 9.7f, half), At(55.5f, 58.4f, half),
                                       At(7.9f, 50.3f, half)};
    std::vector<uint32_t> pixels(kSize * kSize);
    Rasteriser raster;
    raster.SetTarget(pixels.data(), kSize, kSize, kSize);
    raster.FillRect(0, 0, kSize, kSize, 0, 0, 0, 255);
    // The two triangles share the diagonal from corner 0 to corner 2.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    raster.DrawTriangles(quad.data(), 4, indices, 6, nullptr);
    int once = 0;
    for (uint32_t pixel : pixels) {
        const uint32_t red = (pixel >> 16) & 0xFF;
        EXPECT_TRUE(red == 0 || red == 128) << "red " << red;
        once += red == 128;
    }
    // The quad covers about 2450 pixels, so this floor shows that it was really filled and the
    // loop did not pass on a black picture.
    EXPECT_GT(once, 1500);
}

TEST(RasteriserTest, DamagedVerticesAndIndicesDrawNothingAndDoNotCrash) {
    std::vector<uint32_t> pixels(kSize * kSize);
    Rasteriser raster;
    raster.SetTarget(pixels.data(), kSize, kSize, kSize);
    raster.FillRect(0, 0, kSize, kSize, 0, 0, 0, 255);
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<SDL_Vertex> vertices{At(NAN, 3, white), At(40, 3, white), At(20, 40, white),
                                           At(1e30f, -1e30f, white)};
    // Each triangle has one bad corner: vertex 0 with its NaN, index 7 past the four vertices, and
    // index -1. The other two corners are sound, so a triangle must be dropped whole.
    const int indices[] = {0, 1, 2, 1, 2, 7, -1, 1, 2};
    raster.DrawTriangles(vertices.data(), 4, indices, 9, nullptr);
    for (uint32_t pixel : pixels) {
        ASSERT_EQ(pixel, 0xFF000000u);
    }
    // A vertex far off screen is held at the coordinate limit; what is on screen still draws.
    const int far[] = {1, 2, 3};
    raster.DrawTriangles(vertices.data(), 4, far, 3, nullptr);
    // The pixel at x = 38, y = 12. The edge from (40, 3) to (20, 40) passes near x = 35 at that
    // height, so the pixel lies just inside, on the side of the far vertex.
    EXPECT_NE(pixels[12 * kSize + 38], 0xFF000000u);
}

}  // namespace
}  // namespace eng
