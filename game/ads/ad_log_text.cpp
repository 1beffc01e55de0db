#include "game/ads/ad_log_text.h"

#include <charconv>

namespace rr {

std::string DoubleText(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PaidEventLine(std::string_view event, const sdk::tavex::AdValue& value) {
    return std::string(event) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.value);
}

}  // namespace rr
