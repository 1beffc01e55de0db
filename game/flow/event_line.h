#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rr {

// One game event as the game prints it: a JSON object with "event", the game time "t" in milliseconds'
// precision, then the event's fields.
std::string EventLine(double time, std::string_view name, const nlohmann::json& fields);

}  // namespace rr
