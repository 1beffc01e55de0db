/*
 * Sets values inside, outside and at the edges of what a float can hold, and checks the clamped
 * value and the fill box that follows from it.
 */
#include "engine/ui/ui_progress_bar.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

TEST(UIProgressBarTest, ValueIsClampedAndFillsFromTheLeft) {
    struct Case {
        float set;
        float value;
    };
    const Case cases[] = {
        {0.25f, 0.25f},
        {-3, 0},
        {1.5f, 1},
        {std::numeric_limits<float>::infinity(), 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    UIProgressBar bar;
    bar.SetSize({200, 20});
    for (const Case& c : cases) {
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.Value(), c.value) << c.set;
        const UIBox fill = bar.FillBox();
        // The bar is centred on its origin, so the left edge stays at -100 while 0.25 gives a
        // width of 50.
        EXPECT_FLOAT_EQ(fill.min.x, -100);
        EXPECT_FLOAT_EQ(fill.Size().x, 200 * c.value);
        EXPECT_FLOAT_EQ(fill.Size().y, 20);
    }
}

}  // namespace
}  // namespace eng
