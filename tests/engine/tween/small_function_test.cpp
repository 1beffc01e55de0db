/*
 * Checks that the callable wrapper owns what its lambda captures, using a shared pointer's use
 * count to see copies and destruction.
 */
#include "engine/tween/small_function.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

TEST(SmallFunctionTest, MovesOwnCapturesAndDestroysThemOnce) {
    auto token = std::make_shared<int>(7);
    {
        SmallFunction<int(int)> first = [token](int x) { return *token + x; };
        EXPECT_EQ(token.use_count(), 2);
        SmallFunction<int(int)> second = std::move(first);
        EXPECT_FALSE(first);
        // Still the test's own reference and one capture: moving must hand the capture over, not
        // copy it.
        EXPECT_EQ(token.use_count(), 2);
        EXPECT_EQ(second(3), 10);
        second = nullptr;
        EXPECT_EQ(token.use_count(), 1);
        second = [token](int x) { return x * *token; };
        EXPECT_EQ(second(2), 14);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(SmallFunctionTest, MutableCallablesKeepTheirState) {
    // The count lives in the stored lambda, so calling a copy would give 1 each time.
    SmallFunction<int()> counter = [n = 0]() mutable { return ++n; };
    counter();
    EXPECT_EQ(counter(), 2);
}

}  // namespace
}  // namespace eng
