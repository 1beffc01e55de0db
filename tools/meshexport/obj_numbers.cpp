#include "tools/meshexport/obj_numbers.h"

#include <charconv>
#include <cmath>

namespace rr {

void AppendObjFloat(std::string& out, float value) {
    char buffer[64];
    const float magnitude = std::fabs(value);
    // Plain digits read best; the exponent form only where plain digits would run long.
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e15f);
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendObjInt(std::string& out, long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace rr
