#include "app/event_printer.h"

#include "engine/scene/engine.h"
#include "game/flow/event_line.h"
#include "game/flow/game_events.h"

namespace rr {

EventPrinter::EventPrinter(const eng::Engine& engine, std::FILE* out) {
    listener_ = GameEvents::Listen([&engine, out](std::string_view name, const nlohmann::json& fields) {
        const std::string text = EventLine(engine.GetTime().time, name, fields);
        std::fprintf(out, "%s\n", text.c_str());
        std::fflush(out);
    });
}

EventPrinter::~EventPrinter() {
    GameEvents::Unlisten(listener_);
}

}  // namespace rr
