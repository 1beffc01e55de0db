#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/worker_pool.h"
#include "engine/render/rasteriser.h"

namespace eng {

// A frame's rasteriser commands, kept until Flush draws them: the picture is cut into bands of rows that
// the worker threads draw at the same time, each band drawing every command in order (a small picture is one
// band, drawn on the calling thread). A row comes out
// the same whatever band it is in, so the picture is exactly that of drawing the commands one by one.
// The buffers keep their room from frame to frame, so a frame allocates nothing once warmed.
class RasterQueue {
  public:
    // Up to this many pixels a picture is drawn in one band on the calling thread: waking the workers costs
    // more, and waits longer on a busy machine's scheduler, than their share of so small a picture saves.
    static constexpr int64_t kOneBandPixels = 1280 * 720;

    // `threads` counts the calling thread too.
    explicit RasterQueue(int threads, int64_t oneBandPixels = kOneBandPixels);

    // A few threads, never more than the CPUs the process may use.
    static int DefaultThreads();

    // Drops the commands still queued for the previous target.
    void SetTarget(uint32_t* pixels, int width, int height, int pitch);
    void FillRect(int x, int y, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Copies the triangles; `texture`'s pixels must stay as they are until Flush.
    void DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const RasterTexture* texture);
    // Draws every command queued since the last Flush.
    void Flush();

  private:
    struct Command {
        bool rect = false;
        int x = 0, y = 0, width = 0, height = 0;
        uint8_t r = 0, g = 0, b = 0, a = 0;
        size_t firstTriangle = 0;
        size_t triangleCount = 0;
        bool textured = false;
        RasterTexture texture{};
    };
    // A triangle's corners, and the rows it may touch, so that a band passes over the others at once.
    struct Triangle {
        SDL_Vertex corners[3];
        float top, bottom;
    };

    void DrawBand(int band);
    // Draws every command's rows from `top` to `bottom` with `raster`.
    void Draw(Rasteriser& raster, float top, float bottom);

    int64_t oneBandPixels_;
    WorkerPool workers_;
    std::vector<Rasteriser> bands_;
    Rasteriser whole_;  // the whole picture as one band
    std::vector<Command> commands_;
    std::vector<Triangle> triangles_;
    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
};

}  // namespace eng
