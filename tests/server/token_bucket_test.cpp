/*
 * Drives the limiter with hand-picked times instead of a real clock, so refills can be checked to
 * the microsecond.
 */
#include <gtest/gtest.h>

#include "server/core/token_bucket.h"

namespace {

constexpr srv::UtcMicros kSecond = 1000000;

TEST(RateLimiter, ABurstThenTheRefillRate) {
    srv::RateLimiter limiter(2, 3);  // 2 a second, 3 at once
    const srv::UtcMicros start = 100 * kSecond;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Take("a", start)) << i;
    }
    EXPECT_FALSE(limiter.Take("a", start));
    EXPECT_EQ(limiter.SecondsUntilToken("a", start), 1);
    EXPECT_TRUE(limiter.Take("b", start));  // keys are apart
    // A token takes 500,000 µs at 2 a second; this refusal one short must not lose the time
    // gathered, or the next Take fails.
    EXPECT_FALSE(limiter.Take("a", start + kSecond / 2 - 1));
    EXPECT_TRUE(limiter.Take("a", start + kSecond / 2));
    EXPECT_FALSE(limiter.Take("a", start + kSecond / 2));
    // A long pause fills the bucket only up to its burst.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Take("a", start + 100 * kSecond)) << i;
    }
    EXPECT_FALSE(limiter.Take("a", start + 100 * kSecond));
}

TEST(RateLimiter, AClockThatStepsBackGivesNoTokens) {
    srv::RateLimiter limiter(1, 1);
    EXPECT_TRUE(limiter.Take("a", 50 * kSecond));
    EXPECT_FALSE(limiter.Take("a", 10 * kSecond));
    // Had the step back reset the stored time to 10 s, 40 s would now seem gone and refill the
    // bucket.
    EXPECT_FALSE(limiter.Take("a", 50 * kSecond));
}

}  // namespace
