/*
 * Takes an existing /dev/dri as the sign of a GPU.
 */
#include <filesystem>

#include "engine/platform/gpu.h"

namespace eng {

bool MayHaveGpu() {
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error);
}

}  // namespace eng
