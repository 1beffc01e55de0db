/*
 * Holds the easing curves to numbers, all through EaseValue: the two ends of the curves up to
 * kLastEase, worked values between the ends, and which Out curves may leave 0..1 on the way.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number, so it relies on their running from 0 to kLastEase without a
    // gap; a curve placed after kLastEase goes unchecked.
    for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5);
        // Progress outside 0..1 is held at the ends.
        EXPECT_NEAR(EaseValue(ease, -0.5f), 0, 1e-5);
        EXPECT_NEAR(EaseValue(ease, 1.5f), 1, 1e-5);
    }
}

TEST(EaseTest, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutElastic, 0.25f, 0.91161165f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileBounceStaysInRange) {
    float backMax = 0, elasticMax = 0, bounceMax = 0, bounceMin = 1;
    // Steps of 0.01 with both ends left out, so an overshoot found here lies strictly between
    // them.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        backMax = std::max(backMax, EaseValue(Ease::OutBack, t));
        elasticMax = std::max(elasticMax, EaseValue(Ease::OutElastic, t));
        bounceMax = std::max(bounceMax, EaseValue(Ease::OutBounce, t));
        bounceMin = std::min(bounceMin, EaseValue(Ease::OutBounce, t));
    }
    EXPECT_GT(backMax, 1.05f);
    EXPECT_GT(elasticMax, 1.05f);
    EXPECT_LE(bounceMax, 1.0f);
    EXPECT_GE(bounceMin, 0.0f);
}

}  // namespace
}  // namespace eng
