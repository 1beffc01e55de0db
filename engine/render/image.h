#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace eng {

// RGBA8 pixels, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const;
};

// Writes `image` as a PNG file; false after one log line naming the path on failure.
bool WritePng(const std::string& path, const Image& image);

}  // namespace eng
