/*
 * Writes "event" and "t" first, which ordered_json preserves, and rounds the time: 12.34567
 * becomes 12.346.
 */
#include "game/flow/event_line.h"

#include <cmath>

namespace rr {

std::string EventLine(double time, std::string_view name, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["event"] = name;
    line["t"] = std::round(time * 1000.0) / 1000.0;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    return line.dump();
}

}  // namespace rr
