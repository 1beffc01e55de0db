/*
 * Turns game events into JSON lines on a C stream, flushed one by one. The listener keeps a
 * reference to the engine for the time, so the engine must outlive the printer.
 */
#include "app/event_printer.h"

#include <cmath>

#include "engine/scene/engine.h"
#include "game/flow/game_events.h"

namespace rr {

EventPrinter::EventPrinter(const eng::Engine& engine, std::FILE* out) {
    listener_ = GameEvents::Listen([&engine, out](std::string_view name, const nlohmann::json& fields) {
        // Ordered, so "event" and "t" come first in the line.
        nlohmann::ordered_json line;
        line["event"] = name;
        line["t"] = std::round(engine.GetTime().time * 1000.0) / 1000.0;
        for (const auto& [key, value] : fields.items()) {
            line[key] = value;
        }
        const std::string text = line.dump();
        std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
    });
}

EventPrinter::~EventPrinter() {
    GameEvents::Unlisten(listener_);
}

}  // namespace rr
