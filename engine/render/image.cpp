/*
 * Reads single pixels of an image and writes a whole one as PNG, encoding in memory first so that
 * a failed encode never reaches the output file.
 */
#include "engine/render/image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/log.h"
#include "engine/platform/output_file.h"

namespace eng {

Color Image::At(int x, int y) const {
    // x and y must lie inside the image. With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool WritePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("render: no picture to write to " + path);
        return false;
    }
    std::string png;
    // Appends, so the PNG stays whole however many pieces the encoder delivers.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        Log::Error("render: cannot encode the screenshot " + path);
        return false;
    }
    if (const std::string problem = WriteOutputFile(path, png); !problem.empty()) {
        Log::Error("render: " + problem);
        return false;
    }
    return true;
}

}  // namespace eng
