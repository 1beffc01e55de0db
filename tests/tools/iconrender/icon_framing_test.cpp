// How the icon's art is framed: the camera's view of the tank at its promised width, and the square cut
// around it wherever it meets the picture's edges.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>

#include "support/temp_dir.h"
#include "tools/iconrender/icon_image.h"
#include "tools/iconrender/tank_art.h"

namespace rr {
namespace {

// The art's camera stands 45 m from the plane of play with a 13.5 degree vertical view: a 9:16 picture
// shows 2 * 45 * tan(6.75 degrees) * 9 / 16 metres across.
const double kMetresAcross = 2 * 45 * std::tan(6.75 * M_PI / 180) * 9 / 16;

TEST(TankArtFraming, AKnownPlateIsDrawnAtTheSizeTheCameraGivesIt) {
    test::TempDir dir;
    const std::string file = (dir.Path() / "tank.json").string();
    // A white plate 3 m wide and 1 m high, centred on the tank's origin.
    std::ofstream(file) << R"({"objects": [{"name": "Tank", "children": [{"name": "Tank1", "components": [
        {"type": "SpriteRenderer", "vertices": [[-1.5, -0.5], [1.5, -0.5], [1.5, 0.5], [-1.5, 0.5]],
         "triangles": [0, 1, 2, 0, 2, 3]}]}]}]})";
    const auto art = RenderTankArt(file, 360);
    ASSERT_TRUE(art);
    ASSERT_EQ(art->width, 360);
    ASSERT_EQ(art->height, 640);
    const auto bounds = VisibleBounds(*art);
    ASSERT_TRUE(bounds);
    const double pixelsPerMetre = 360 / kMetresAcross;
    EXPECT_NEAR(bounds->width, 3 * pixelsPerMetre, 1.0);
    EXPECT_NEAR(bounds->height, 1 * pixelsPerMetre, 1.0);
    EXPECT_NEAR(bounds->x + bounds->width / 2.0, 180, 1.0);
    EXPECT_NEAR(bounds->y + bounds->height / 2.0, 320, 1.0);
}

using Rgba = std::array<int, 4>;

Rgba Get(const eng::Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(y * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A square cut around a rectangle that reaches past each edge of the picture in turn: every pixel of the
// square is the picture's pixel under it, or clear where the picture has none.
TEST(SquareAround, EveryPixelIsThePictureUnderItOrClearPastAnyEdge) {
    constexpr int kWidth = 12, kHeight = 9;
    eng::Image image;
    image.width = kWidth;
    image.height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(100 + y),
                                                 static_cast<uint8_t>(200 + x + y), 255});
        }
    }
    const struct {
        const char* edge;
        PixelRect around;
    } cases[] = {
        {"left", {0, 3, 4, 2}},
        {"right", {8, 3, 4, 2}},
        {"top", {4, 0, 2, 4}},
        {"bottom", {4, 6, 2, 3}},
        {"all four", {0, 0, kWidth, kHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        const eng::Image square = SquareAround(image, c.around, 0.5f);
        const int longer = std::max(c.around.width, c.around.height);
        const int side = longer + 2 * static_cast<int>(std::ceil(longer * 0.5));
        ASSERT_EQ(square.width, side);
        ASSERT_EQ(square.height, side);
        ASSERT_EQ(square.rgba.size(), static_cast<size_t>(side * side * 4));
        const int left = c.around.x + c.around.width / 2 - side / 2;
        const int top = c.around.y + c.around.height / 2 - side / 2;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int sx = left + x, sy = top + y;
                const bool inside = sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight;
                ASSERT_EQ(Get(square, x, y), inside ? Get(image, sx, sy) : (Rgba{0, 0, 0, 0}))
                    << "at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace rr
