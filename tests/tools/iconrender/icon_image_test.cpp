/*
 * Checks the steps that turn a rendered picture into a square icon: coverage and colour are worked
 * out from a black and a white render, the visible rectangle is found, a square is cut around it,
 * and the result is averaged down. These steps run on tiny pictures built with Filled and Set and
 * read back with Get, so each expected pixel can be worked out by hand. The RenderTankArt tests at
 * the end go through a scene file instead, one with the tank and one without.
 */
#include "tools/iconrender/icon_image.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "engine/core/log.h"
#include "support/temp_dir.h"
#include "tools/iconrender/tank_art.h"

namespace rr {
namespace {

using Rgba = std::array<int, 4>;

// Appends four bytes per pixel, row after row, which is the layout that Set and Get index.
eng::Image Filled(int width, int height, Rgba pixel) {
    eng::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
    }
    return image;
}

// The caller keeps x and y inside the image. In an 8 by 6 image, (7, 5) starts at byte (5 * 8 + 7)
// * 4 = 188, the last pixel.
void Set(eng::Image& image, int x, int y, Rgba pixel) {
    std::copy(pixel.begin(), pixel.end(), image.rgba.begin() + (y * image.width + x) * 4);
}

// Widens the bytes to int, so a failed expectation prints numbers instead of characters.
Rgba Get(const eng::Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(y * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// `colour` at `alpha` over an opaque background, rounded as the renderer rounds.
Rgba Over(Rgba colour, int alpha, int background) {
    Rgba out{0, 0, 0, 255};
    for (int c = 0; c < 3; ++c) {
        // Adding 127 before the division rounds to the nearest step instead of down.
        out[c] = (colour[c] * alpha + background * (255 - alpha) + 127) / 255;
    }
    return out;
}

// The same pixel over white and over black differs by 255 - alpha. Olive's red 63 at alpha 128
// gives 159 and 32; the difference of 127 leaves a coverage of 128.
TEST(MatteFromBlackAndWhite, RecoversColourAndCoverage) {
    const Rgba olive{63, 73, 38, 255};
    for (int alpha : {0, 1, 128, 254, 255}) {
        SCOPED_TRACE(alpha);
        const eng::Image black = Filled(1, 1, Over(olive, alpha, 0));
        const eng::Image white = Filled(1, 1, Over(olive, alpha, 255));
        const Rgba matte = Get(MatteFromBlackAndWhite(black, white), 0, 0);
        EXPECT_NEAR(matte[3], alpha, 1);
        // Colour is only as exact as the coverage leaves room for: one step of 255 / alpha.
        for (int c = 0; c < 3 && alpha >= 128; ++c) {
            // At alpha 128 this allows a difference of 2.49, at 255 only 1.5. Fainter pixels hold
            // too little colour to compare, so the loop skips them.
            EXPECT_NEAR(matte[c], olive[c], 255.0 / alpha + 0.5);
        }
    }
}

TEST(VisibleBounds, HoldsEveryPixelWithAnyCoverage) {
    eng::Image image = Filled(8, 6, {0, 0, 0, 0});
    EXPECT_FALSE(VisibleBounds(image));
    Set(image, 7, 5, {9, 9, 9, 1});
    const auto corner = VisibleBounds(image);
    ASSERT_TRUE(corner);
    EXPECT_EQ(std::tie(corner->x, corner->y, corner->width, corner->height), std::make_tuple(7, 5, 1, 1));
    // Both end pixels count: columns 2 to 7 are 6 wide, rows 1 to 5 are 5 high.
    Set(image, 2, 1, {9, 9, 9, 255});
    const auto both = VisibleBounds(image);
    EXPECT_EQ(std::tie(both->x, both->y, both->width, both->height), std::make_tuple(2, 1, 6, 5));
}

TEST(SquareAround, CentresTheRectangleWithItsMarginAndClearsWhatLiesOutside) {
    eng::Image image = Filled(20, 10, {10, 20, 30, 255});
    // 10 wide, 4 high at (5, 3): side 10 + 2 * ceil(10 * 0.25) = 16, from (2, -3).
    const eng::Image square = SquareAround(image, {5, 3, 10, 4}, 0.25f);
    ASSERT_EQ(square.width, 16);
    ASSERT_EQ(square.height, 16);
    // The square starts at image row -3, so its rows 0 to 2 are clear, row 3 is image row 0 and
    // row 12 is the last image row, 9.
    EXPECT_EQ(Get(square, 0, 2), (Rgba{0, 0, 0, 0})) << "above the image";
    EXPECT_EQ(Get(square, 0, 3), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(Get(square, 15, 12), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(Get(square, 15, 13), (Rgba{0, 0, 0, 0})) << "below the image";
}

TEST(ScaleDown, AveragesCoverageAndKeepsClearPixelsFromDimmingTheEdges) {
    eng::Image image = Filled(2, 2, {0, 0, 0, 0});
    Set(image, 1, 0, {200, 40, 0, 255});
    // Colour is weighted by coverage: one opaque pixel in four gives alpha 255 / 4, rounded to 64,
    // while red stays 200 instead of falling to 50.
    EXPECT_EQ(Get(ScaleDown(image, 1), 0, 0), (Rgba{200, 40, 0, 64}));

    // Three source pixels to two: each target pixel covers one and a half, shares counted exactly.
    eng::Image stripes = Filled(3, 3, {0, 0, 0, 0});
    for (int y = 0; y < 3; ++y) {
        Set(stripes, 0, y, {90, 90, 90, 255});
        Set(stripes, 1, y, {90, 90, 90, 255});
    }
    // The right target pixel takes half of column 1 and all of the clear column 2, so 0.5 / 1.5 of
    // it is covered: 255 / 3 = 85.
    const eng::Image scaled = ScaleDown(stripes, 2);
    EXPECT_EQ(Get(scaled, 0, 0), (Rgba{90, 90, 90, 255}));
    EXPECT_EQ(Get(scaled, 1, 1), (Rgba{90, 90, 90, 85}));  // a third of it covered
}

TEST(RenderTankArt, DrawsTheFirstTankOnAClearBackground) {
    const auto art = RenderTankArt(RR_SOURCE_DIR "/assets/tank.json", 360);
    ASSERT_TRUE(art);
    // A width divisible by 9 lets the 9 to 16 shape come out in whole pixels.
    EXPECT_EQ(art->width % 9, 0);
    EXPECT_EQ(art->height, art->width / 9 * 16);
    const auto bounds = VisibleBounds(*art);
    ASSERT_TRUE(bounds);
    EXPECT_GT(bounds->width, bounds->height) << "a tank is longer than it is high";
    EXPECT_GT(bounds->x, 0);
    EXPECT_LT(bounds->x + bounds->width, art->width) << "the whole tank is in the picture";
    EXPECT_EQ(Get(*art, 0, 0)[3], 0);
    EXPECT_EQ(Get(*art, bounds->x + bounds->width / 2, bounds->y + bounds->height / 2)[3], 255);
}

TEST(RenderTankArt, AFileWithoutTheTankSaysSo) {
    test::TempDir dir;
    const std::string file = (dir.Path() / "scene.json").string();
    std::ofstream(file) << R"({"objects": [{"name": "Tank"}]})";
    // Has to exist before the call, so that it catches the line the call logs.
    eng::LogCapture log;
    EXPECT_FALSE(RenderTankArt(file, 90));
    EXPECT_EQ(log.Count("has no \"Tank\" object with a \"Tank1\" child"), 1);
}

}  // namespace
}  // namespace rr
