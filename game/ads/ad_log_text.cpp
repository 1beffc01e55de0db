#include "game/ads/ad_log_text.h"

#include <cstdio>
#include <cstdlib>

namespace rr {

std::string DoubleText(double value) {
    // The fewest significant digits that read back as the same value (the browser build's standard
    // library has no floating-point to_chars).
    char buffer[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

std::string PaidEventLine(std::string_view event, const sdk::tavex::AdValue& value) {
    return std::string(event) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.value);
}

}  // namespace rr
