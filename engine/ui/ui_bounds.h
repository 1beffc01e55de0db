#pragma once

#include <cstddef>

#include "engine/io/value_bounds.h"

namespace eng {

// What the UI accepts from scene files. A tween's time decides when a screen hands over to the next, and a
// collider decides which taps a control takes, so neither may reach beyond what a screen can use.
struct UIBounds {
    // Seconds.
    static constexpr ValueBounds kTweenSeconds{0, 10};
    // Design pixels: a collider's size and its centre's offset reach at most the design canvas' long side
    // (the canvas is 1080 x 1920; a popup's backdrop covers it whole).
    static constexpr ValueBounds kColliderSize{0, 1920};
    static constexpr ValueBounds kColliderCenter{-1920, 1920};
    static constexpr ValueBounds kFontSize{0.001, 1000};
    static constexpr ValueBounds kMinFontSize{0, 1000};
    static constexpr size_t kMaxTextBytes = 1000;
    // A text's length in bytes.
    static constexpr ValueBounds kText{0, kMaxTextBytes};
};

}  // namespace eng
