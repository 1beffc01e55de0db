/*
 * Checks that a queue which draws in bands on several threads gives the same pixels as one
 * rasteriser working through the commands in order. Frame builds a repeatable set of commands from
 * a seed, and its DrawInto sends the same calls to either kind of target. The queue is used in the
 * order SetTarget, drawing, Flush, and pixels appear only at the flush.
 */
#include "engine/render/raster_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/random.h"

namespace eng {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 160;

// A frame's worth of commands: a clear, batches of random triangles (some translucent, some with a
// gradient, some textured, a few damaged) and translucent rectangles between them.
struct Frame {
    struct Batch {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool textured = false;
    };
    std::vector<Batch> batches;
    std::vector<uint8_t> texture;
    // Points into the texture vector above, so that must not be resized once this is set.
    RasterTexture textureView;

    explicit Frame(uint64_t seed) {
        Random random(seed);
        texture.resize(8 * 8 * 4);
        for (uint8_t& channel : texture) {
            channel = static_cast<uint8_t>(random.Range(0, 256));
        }
        textureView = {texture.data(), 8, 8};
        // With a gradient each vertex gets its own random colour and alpha; otherwise the whole
        // batch shares the base colour and no random numbers are drawn.
        auto colour = [&](bool gradient, const SDL_Color& base) {
            if (!gradient) {
                return base;
            }
            return SDL_Color{
                static_cast<uint8_t>(random.Range(0, 256)), static_cast<uint8_t>(random.Range(0, 256)),
                static_cast<uint8_t>(random.Range(0, 256)), static_cast<uint8_t>(random.Range(0, 256))};
        };
        for (int b = 0; b < 12; ++b) {
            Batch& batch = batches.emplace_back();
            // Batches 3, 7 and 11 are textured and 1, 4, 7 and 10 have a gradient, so batch 7
            // covers both at once. Even batches have a random base alpha, odd ones an opaque base.
            batch.textured = b % 4 == 3;
            const bool gradient = b % 3 == 1;
            const SDL_Color base{static_cast<uint8_t>(random.Range(0, 256)),
                                 static_cast<uint8_t>(random.Range(0, 256)),
                                 static_cast<uint8_t>(random.Range(0, 256)),
                                 static_cast<uint8_t>(b % 2 ? 255 : random.Range(0, 256))};
            for (int v = 0; v < 60; ++v) {
                // Corners reach past the picture on every side, so bands clip triangles at both ends.
                const SDL_FPoint at{random.Range(-20.0f, kWidth + 20.0f),
                                    random.Range(-20.0f, kHeight + 20.0f)};
                batch.vertices.push_back(
                    {at, colour(gradient, base), {random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)}});
            }
            // Sixty indices make 20 triangles. Being random, they may repeat a vertex within a
            // triangle, which gives one without area.
            for (int i = 0; i < 60; ++i) {
                batch.indices.push_back(random.Range(0, 60));
            }
        }
        // Sixty is a multiple of three, so these three indices form a triangle of their own and do
        // not shift the others.
        batches[5].indices.push_back(1000);  // out of range
        batches[5].indices.push_back(-1);
        batches[5].indices.push_back(2);
        // Affects whichever triangles of batch 7 use vertex 0; both ways of drawing must treat
        // them alike.
        batches[7].vertices[0].position.y = std::numeric_limits<float>::quiet_NaN();
    }

    template <typename Target>
    void DrawInto(Target& target) const {
        // The opaque clear covers the whole picture, so a second round over the same pixels ends
        // with the same result.
        target.FillRect(0, 0, kWidth, kHeight, 30, 60, 90, 255);
        for (size_t b = 0; b < batches.size(); ++b) {
            const Batch& batch = batches[b];
            target.DrawTriangles(batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                                 batch.indices.data(), static_cast<int>(batch.indices.size()),
                                 batch.textured ? &textureView : nullptr);
            // Batches 0, 4 and 8 are followed by a rectangle at x = -10, 10 and 30. The first
            // hangs over the left edge, and as they are translucent, drawing them out of order
            // would change the pixels.
            if (b % 4 == 0) {
                target.FillRect(static_cast<int>(b) * 5 - 10, static_cast<int>(b) * 11, 40, 37, 200, 40, 10,
                                120);
            }
        }
    }
};

// Gives the reference picture, drawn directly without queue or threads.
std::vector<uint32_t> DrawnOneByOne(const Frame& frame) {
    std::vector<uint32_t> pixels(kWidth * kHeight, 0);
    Rasteriser raster;
    raster.SetTarget(pixels.data(), kWidth, kHeight, kWidth);
    frame.DrawInto(raster);
    return pixels;
}

TEST(RasterQueueTest, BandsOnSeveralThreadsDrawExactlyWhatOneRasteriserDraws) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        const Frame frame(seed);
        const std::vector<uint32_t> expected = DrawnOneByOne(frame);
        for (const int threads : {1, 2, 3, 4, 7}) {
            // In bands on the threads, and as one band on the caller up to the picture's size.
            for (const int64_t oneBandPixels : {int64_t{0}, int64_t{kWidth * kHeight}}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(threads) + " threads, " +
                             std::to_string(oneBandPixels) + " pixels in one band");
                RasterQueue queue(threads, oneBandPixels);
                std::vector<uint32_t> pixels(kWidth * kHeight, 0);
                queue.SetTarget(pixels.data(), kWidth, kHeight, kWidth);
                // Twice: the second frame reuses the first one's buffers.
                for (int round = 0; round < 2; ++round) {
                    frame.DrawInto(queue);
                    queue.Flush();
                    // Compares every pixel exactly, with no tolerance, so even a rounding
                    // difference at the edge of a band fails.
                    EXPECT_EQ(pixels, expected);
                }
            }
        }
    }
}

TEST(RasterQueueTest, NothingIsDrawnBeforeFlushAndARetargetDropsTheQueue) {
    const Frame frame(9);
    RasterQueue queue(3);
    std::vector<uint32_t> first(kWidth * kHeight, 0), second(kWidth * kHeight, 0);
    queue.SetTarget(first.data(), kWidth, kHeight, kWidth);
    frame.DrawInto(queue);
    // The frame starts with an opaque clear, so a buffer that is still all zero shows that not
    // even the first command ran.
    EXPECT_EQ(first, std::vector<uint32_t>(kWidth * kHeight, 0));
    // Changing the target drops the commands queued for the first buffer; they are not carried
    // over to the second, so the flush below has nothing to draw.
    queue.SetTarget(second.data(), kWidth, kHeight, kWidth);
    queue.Flush();
    EXPECT_EQ(first, std::vector<uint32_t>(kWidth * kHeight, 0)) << "the old target is left alone";
    EXPECT_EQ(second, std::vector<uint32_t>(kWidth * kHeight, 0));
}

}  // namespace
}  // namespace eng
