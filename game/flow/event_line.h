#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/flow/game_events.h"

namespace rr {

// Writes an event as one JSON line into `line` (replacing what it held): {"event":name,"t":time, then the
// fields by key, as a JSON object orders them}, numbers and texts as nlohmann's dump writes them, and a
// line break. Allocates nothing while `line`'s capacity suffices.
void FormatEventLine(std::string& line, std::string_view name, double time,
                     std::span<const EventField> fields);

}  // namespace rr
