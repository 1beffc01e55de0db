/*
 * Records rectangles and triangles during a frame and replays them on Flush, either in one pass or
 * split into horizontal bands run by the worker pool. SetTarget must come first, since commands
 * without a target are dropped. While bands are drawn, the command and triangle lists are only
 * read and each band's rasteriser is limited to its own rows, so the threads share the picture
 * without locks.
 */
#include "engine/render/raster_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/threads.h"

namespace eng {
namespace {

// More bands than threads, so that a thread done with a light band takes another while one with the
// busy middle of the picture is still drawing.
constexpr int kBandsPerThread = 3;
constexpr int kMostThreads = 4;

}  // namespace

// The band count is taken from `workers_`, which therefore has to be declared before `bands_`.
// Four threads give 12 bands; a single thread gets one.
RasterQueue::RasterQueue(int threads, int64_t oneBandPixels)
    : oneBandPixels_(oneBandPixels),
      workers_(std::max(threads, 1)),
      bands_(static_cast<size_t>(workers_.Threads() > 1 ? workers_.Threads() * kBandsPerThread : 1)) {}

int RasterQueue::DefaultThreads() {
    const int cores = HardwareThreads();
    return std::clamp(cores, 1, kMostThreads);
}

void RasterQueue::SetTarget(uint32_t* pixels, int width, int height, int pitch) {
    // The old target may be gone already: what was queued for it is dropped.
    commands_.clear();
    triangles_.clear();
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    whole_.SetTarget(pixels, width, height, pitch);
    whole_.SetRows(0, height);
    const int count = static_cast<int>(bands_.size());
    for (int i = 0; i < count; ++i) {
        bands_[i].SetTarget(pixels, width, height, pitch);
        // Each band ends on the row where the next begins, and integer division spreads the
        // remainder: 100 rows in 12 bands start at 0, 8, 16, 25 and so on.
        bands_[i].SetRows(height * i / count, height * (i + 1) / count);
    }
}

void RasterQueue::FillRect(int x, int y, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!pixels_) {
        return;
    }
    commands_.push_back(
        {.rect = true, .x = x, .y = y, .width = width, .height = height, .r = r, .g = g, .b = b, .a = a});
}

void RasterQueue::DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, const RasterTexture* texture) {
    if (!pixels_) {
        return;
    }
    Command& command = commands_.emplace_back();
    // Kept as an index, not a pointer, because `triangles_` may reallocate as it grows.
    command.firstTriangle = triangles_.size();
    // A texture without pixels draws as none, as the rasteriser would.
    command.textured = texture && texture->rgba && texture->width > 0 && texture->height > 0;
    if (command.textured) {
        command.texture = *texture;
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            continue;
        }
        // Only y is needed to choose bands; a non-finite x is rejected later by the rasteriser's
        // DrawTriangle.
        const float ya = vertices[a].position.y, yb = vertices[b].position.y, yc = vertices[c].position.y;
        // A corner that is not a number leaves the triangle undrawn, as the rasteriser would.
        if (!std::isfinite(ya) || !std::isfinite(yb) || !std::isfinite(yc)) {
            continue;
        }
        triangles_.push_back(
            {{vertices[a], vertices[b], vertices[c]}, std::min({ya, yb, yc}), std::max({ya, yb, yc})});
    }
    // Taken from the list's growth, so skipped triangles are not counted.
    command.triangleCount = triangles_.size() - command.firstTriangle;
}

void RasterQueue::Flush() {
    if (!commands_.empty()) {
        // Widened to 64 bits before multiplying so that a large picture can't overflow int.
        if (static_cast<int64_t>(width_) * height_ <= oneBandPixels_ || bands_.size() == 1) {
            Draw(whole_, 0, static_cast<float>(height_));
        } else {
            auto draw = [this](int band) { DrawBand(band); };
            // The lists are cleared right after this, so every band must be finished when Run
            // returns.
            workers_.Run(static_cast<int>(bands_.size()), draw);
        }
    }
    commands_.clear();
    triangles_.clear();
}

// The limits must use the same division as SetTarget, or triangles would be tested against rows
// other than those the band's rasteriser draws.
void RasterQueue::DrawBand(int band) {
    const auto count = static_cast<int>(bands_.size());
    Draw(bands_[static_cast<size_t>(band)], static_cast<float>(height_ * band / count),
         static_cast<float>(height_ * (band + 1) / count));
}

void RasterQueue::Draw(Rasteriser& raster, float top, float bottom) {
    // Blending depends on what is already in the picture, so commands keep their queued order
    // within a band.
    for (const Command& command : commands_) {
        if (command.rect) {
            raster.FillRect(command.x, command.y, command.width, command.height, command.r, command.g,
                            command.b, command.a);
            continue;
        }
        const RasterTexture* texture = command.textured ? &command.texture : nullptr;
        const Triangle* triangle = triangles_.data() + command.firstTriangle;
        for (size_t i = 0; i < command.triangleCount; ++i, ++triangle) {
            // Both ends are inclusive, so a triangle across a border goes to both bands: with a
            // border at row 90, one spanning 85 to 95 is drawn twice, each time clipped to that
            // rasteriser's rows.
            if (triangle->bottom >= top && triangle->top <= bottom) {
                raster.DrawTriangle(triangle->corners[0], triangle->corners[1], triangle->corners[2],
                                    texture);
            }
        }
    }
}

}  // namespace eng
