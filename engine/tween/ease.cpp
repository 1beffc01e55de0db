/*
 * Evaluates easing curves as pure functions of progress. EaseValue clamps the input and picks the
 * curve; the families from Quad to Back define just an in-curve, and Out and InOut mirror it to
 * get the other two. Bounce and Elastic start from an out-curve that their in-curve mirrors, while
 * Sine has closed forms for its out and in-out curves.
 */
#include "engine/tween/ease.h"
#include "engine/portable_math/portable_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of the same steepness, each shifted to its own low point, with neighbours meeting
// at height 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The decaying sine has not died out at t = 1, where the formula would give about 1.0005, so
    // the ends are returned exactly.
    if (t <= 0 || t >= 1) {
        return t;
    }
    return portable::Pow(2.0f, -10 * t) *
               portable::Sin((t - kElasticPeriod / 4) * (2 * kPi) / kElasticPeriod) +
           1;
}

// The out-curve of an in-curve and the in-out curve built from an in-curve, so each family is written once.
template <typename In>
float Out(In in, float t) {
    // With InQuad and t = 0.25: 1 - 0.75 * 0.75 = 0.4375.
    return 1 - in(1 - t);
}
template <typename In>
float InOut(In in, float t) {
    // Each half runs the in-curve at double speed and half height; with InQuad, 0.25 gives 0.125
    // and 0.75 gives 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

float InSine(float t) {
    return 1 - portable::Cos(t * kPi / 2);
}
float InQuad(float t) {
    return Power(t, 2);
}
float InCubic(float t) {
    return Power(t, 3);
}
float InQuart(float t) {
    return Power(t, 4);
}
float InQuint(float t) {
    return Power(t, 5);
}
float InExpo(float t) {
    // At t = 0 the power is 2^-10, about 0.001 rather than 0, so the start needs its own case.
    return t <= 0 ? 0 : portable::Pow(2.0f, 10 * (t - 1));
}
float InCirc(float t) {
    // Beyond t = 1 the root would be of a negative number; the clamp in EaseValue keeps t in
    // range.
    return 1 - std::sqrt(1 - t * t);
}
float InBack(float t) {
    // Negative until t passes about 0.63 (1.70158 / 2.70158), dipping to about -0.1 on the way.
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float InElastic(float t) {
    return 1 - OutElastic(1 - t);
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return portable::Sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - portable::Cos(t * kPi)) / 2;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return Out(InQuad, t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(InCubic, t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(InQuart, t);
        case Ease::InOutQuart:
            return InOut(InQuart, t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return Out(InQuint, t);
        case Ease::InOutQuint:
            return InOut(InQuint, t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return Out(InExpo, t);
        case Ease::InOutExpo:
            return InOut(InExpo, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(InCirc, t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(InBack, t);
        case Ease::InOutBack:
            return InOut(InBack, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(InBounce, t);
    }
    // Reached only by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace eng
