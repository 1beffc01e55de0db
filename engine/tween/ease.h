#pragma once

namespace eng {

// Easing curves: map linear progress 0..1 to eased progress; every curve gives 0 at 0 and 1 at 1.
// Back and Elastic overshoot the range in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kLastEase = Ease::InOutBounce;

// Eased progress for `t`, which is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace eng
