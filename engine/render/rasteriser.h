#pragma once

#include <cstdint>

struct SDL_Vertex;

namespace eng {

// A texture's pixels as the rasteriser reads them: RGBA8, rows from the top.
struct RasterTexture {
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
};

// Draws triangles into 32-bit ARGB pixels on the CPU, with the rules of SDL_RenderGeometry under alpha
// blending: a pixel is covered when its centre is inside the triangle (the top-left rule settles pixels on
// an edge, so triangles sharing an edge cover each pixel once), the vertex colours are interpolated, a
// texture is sampled at the nearest texel and multiplied by the colour, and the result is blended over the
// picture by its alpha. The picture's alpha channel stays opaque.
class Rasteriser {
  public:
    // Draws into `pixels`: `width` x `height`, `pitch` pixels from one row to the next.
    void SetTarget(uint32_t* pixels, int width, int height, int pitch);
    // Draws only rows [top, bottom) of the target; a row is drawn the same whichever rows are drawn with
    // it, so bands of one picture may be drawn apart (and at the same time) with the same result.
    void SetRows(int top, int bottom);
    // Blends one colour over a rectangle, clipped to the target.
    void FillRect(int x, int y, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // `indices` index `vertices` in threes; out-of-range triangles are skipped.
    void DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const RasterTexture* texture);

    void DrawTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2,
                      const RasterTexture* texture);

  private:
    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    int rowTop_ = 0;
    int rowBottom_ = 1 << 30;
};

}  // namespace eng
