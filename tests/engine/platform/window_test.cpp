#include "engine/platform/window.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LetterboxTest, FitsTheLargestNineBySixteenViewCentred) {
    struct Case {
        int width, height;
        ViewRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact
        {1000, 960, {230, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars top and bottom
        {1080, 1920, {0, 0, 1080, 1920}},  // high-DPI output of the default window
    };
    for (const Case& c : cases) {
        ViewRect view = Letterbox(c.width, c.height);
        EXPECT_EQ(view.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(view.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(view.width, c.expected.width) << c.width << "x" << c.height;
        EXPECT_EQ(view.height, c.expected.height) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace eng
