#pragma once

#include <string>
#include <string_view>

#include "sdk/ads/tavex_types.h"

namespace rr {

// A double in its shortest exact form: 1 for 1.0, 0.5, 2.25.
std::string DoubleText(double value);
// "<event> (currency: USD, value: 1234": network A's paid-event line, without a closing parenthesis.
std::string PaidEventLine(std::string_view event, const sdk::tavex::AdValue& value);

}  // namespace rr
