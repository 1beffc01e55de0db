#pragma once

#include <cstdint>
#include <optional>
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

// The PNG file at `path` as RGBA8; nothing when it cannot be read or is no PNG.
std::optional<Image> ReadPng(const std::string& path);

}  // namespace eng
