/*
 * Turns two renders of one scene into a cut-out picture and fits it to an icon. The steps chain:
 * the matte recovers colour and alpha, the bounds find what is visible, the square is cut around
 * those bounds, and the scaling averages it down. Images hold four bytes per pixel, row by row,
 * with alpha last and colour not multiplied by it. Each step returns a new image and leaves its
 * input unchanged.
 */
#include "tools/iconrender/icon_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rr {
namespace {

// Byte offset of a pixel's red value; in an image 10 wide, (3, 2) is at (2 * 10 + 3) * 4 = 92.
// Widening y first keeps the product out of int range limits.
size_t At(const eng::Image& image, int x, int y) {
    return (static_cast<size_t>(y) * image.width + x) * 4;
}

eng::Image Clear(int width, int height) {
    eng::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return image;
}

// Rounds to nearest and clamps, so a quotient slightly above 255 does not wrap round to a dark
// value.
uint8_t Byte(double value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

eng::Image MatteFromBlackAndWhite(const eng::Image& overBlack, const eng::Image& overWhite) {
    eng::Image out = Clear(overBlack.width, overBlack.height);
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        // Over black a pixel is colour * alpha; over white it is that plus (1 - alpha).
        int shows = 0;
        for (int c = 0; c < 3; ++c) {
            shows += overWhite.rgba[i + c] - overBlack.rgba[i + c];
        }
        // The three channel differences are averaged with rounding: a sum of 383 gives 384 / 3 =
        // 128 and alpha 127.
        const int alpha = std::clamp(255 - (shows + 1) / 3, 0, 255);
        out.rgba[i + 3] = static_cast<uint8_t>(alpha);
        // Undoes the multiplication by alpha: 50 over black at alpha 127 becomes 100. Fully clear
        // pixels stay at zero, which also avoids dividing by zero.
        for (int c = 0; c < 3 && alpha > 0; ++c) {
            out.rgba[i + c] = Byte(overBlack.rgba[i + c] * 255.0 / alpha);
        }
    }
    return out;
}

std::optional<PixelRect> VisibleBounds(const eng::Image& image) {
    // Starts inside out, so the first visible pixel sets all four edges; right stays -1 when there
    // is none.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[At(image, x, y) + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

eng::Image SquareAround(const eng::Image& image, const PixelRect& around, float margin) {
    const int longer = std::max(around.width, around.height);
    // A 100 x 60 rectangle at (10, 20) with margin 0.04 gives side 100 + 2 * 4 = 108, left 10 + 50
    // - 54 = 6 and top 20 + 30 - 54 = -4. The four rows above the image then stay clear.
    const int side = longer + 2 * static_cast<int>(std::ceil(longer * margin));
    const int left = around.x + around.width / 2 - side / 2;
    const int top = around.y + around.height / 2 - side / 2;
    eng::Image out = Clear(side, side);
    for (int y = 0; y < side; ++y) {
        const int sy = top + y;
        if (sy < 0 || sy >= image.height) {
            continue;
        }
        for (int x = 0; x < side; ++x) {
            const int sx = left + x;
            if (sx >= 0 && sx < image.width) {
                std::copy_n(&image.rgba[At(image, sx, sy)], 4, &out.rgba[At(out, x, y)]);
            }
        }
    }
    return out;
}

eng::Image ScaleDown(const eng::Image& image, int size) {
    eng::Image out = Clear(size, size);
    // One step serves both axes, which is why the source must be square.
    const double step = static_cast<double>(image.width) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The source area of this pixel: [x0, x1) x [y0, y1), partly covered pixels counted by share.
            const double x0 = x * step, x1 = (x + 1) * step, y0 = y * step, y1 = (y + 1) * step;
            double premultiplied[3] = {0, 0, 0};
            double alpha = 0;
            // The limit on the image height guards against y1 being rounded just past the last
            // row.
            for (int sy = static_cast<int>(y0); sy < std::min(image.height, static_cast<int>(std::ceil(y1)));
                 ++sy) {
                const double h = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0);
                     sx < std::min(image.width, static_cast<int>(std::ceil(x1))); ++sx) {
                    // Scaling 5 pixels to 2 makes the step 2.5: the first target pixel takes
                    // source columns 0 and 1 whole and half of column 2.
                    const double share = h * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const uint8_t* p = &image.rgba[At(image, sx, sy)];
                    const double a = share * p[3];
                    alpha += a;
                    for (int c = 0; c < 3; ++c) {
                        premultiplied[c] += a * p[c];
                    }
                }
            }
            uint8_t* q = &out.rgba[At(out, x, y)];
            // Alpha is averaged over the whole area, colour only over the summed alpha, so a
            // half-covered edge keeps its full colour.
            q[3] = Byte(alpha / (step * step));
            for (int c = 0; c < 3 && alpha > 0; ++c) {
                q[c] = Byte(premultiplied[c] / alpha);
            }
        }
    }
    return out;
}

}  // namespace rr
