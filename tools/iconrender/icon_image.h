#pragma once

#include <optional>

#include "engine/render/image.h"

namespace rr {

// Pixel rectangle, `x`, `y` of its top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The picture with its coverage, from two renders of the same scene over black and over white: where
// the white render is lighter the background shows through. Both images have the same size.
eng::Image MatteFromBlackAndWhite(const eng::Image& overBlack, const eng::Image& overWhite);

// The smallest rectangle around every pixel whose alpha is above zero; nothing when all are clear.
std::optional<PixelRect> VisibleBounds(const eng::Image& image);

// A square of `image` centred on `around`, its side the longer side of `around` plus `margin` of it on
// each side; what lies outside `image` is clear.
eng::Image SquareAround(const eng::Image& image, const PixelRect& around, float margin);

// `image` (square) scaled down to `size` x `size` pixels, each the area average of the source pixels it
// covers, weighted by their alpha so that clear pixels lend no colour to the edges.
eng::Image ScaleDown(const eng::Image& image, int size);

}  // namespace rr
