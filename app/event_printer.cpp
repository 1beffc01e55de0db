/*
 * Listens to the game's events and writes each as a line to the given stream.
 */
#include "app/event_printer.h"

#include <cmath>

#include "game/flow/event_line.h"
#include "engine/scene/engine.h"
#include "game/flow/game_events.h"

namespace rr {

EventPrinter::EventPrinter(const eng::Engine& engine, std::FILE* out) {
    // The longest line the game prints is under 200 characters.
    line_.reserve(1024);
    // The listener keeps references to this object and the engine, so the printer must be
    // destroyed before the engine.
    listener_ = GameEvents::ListenFields(
        [this, &engine, out](std::string_view name, std::span<const EventField> fields) {
            // Rounds the time to milliseconds: 1.23456 becomes 1.235.
            FormatEventLine(line_, name, std::round(engine.GetTime().time * 1000.0) / 1000.0, fields);
            std::fwrite(line_.data(), 1, line_.size(), out);
            std::fflush(out);
        });
}

EventPrinter::~EventPrinter() {
    GameEvents::Unlisten(listener_);
}

}  // namespace rr
