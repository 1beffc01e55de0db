#include "game/ads/ad_log_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rr {

std::string DoubleText(double value) {
    // The fewest significant digits that read back as the same value, written fixed or in scientific
    // notation, whichever is shorter (fixed on a tie), as std::to_chars does; the browser build's standard
    // library has no floating-point to_chars.
    char scientific[32];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (std::strtod(scientific, nullptr) == value) {
            break;
        }
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    const char* exponent = std::strchr(scientific, 'e');
    const int power = exponent ? std::atoi(exponent + 1) : 0;
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - power), value);
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

std::string PaidEventLine(std::string_view event, const sdk::tavex::AdValue& value) {
    return std::string(event) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.value);
}

}  // namespace rr
