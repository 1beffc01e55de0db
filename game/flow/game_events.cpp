#include "game/flow/game_events.h"

#include <vector>

namespace rr {
namespace {

struct Entry {
    int id;
    GameEvents::Listener listener;
};

std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

int nextId = 0;

}  // namespace

int GameEvents::Listen(Listener listener) {
    Listeners().push_back({++nextId, std::move(listener)});
    return nextId;
}

void GameEvents::Unlisten(int id) {
    std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; });
}

bool GameEvents::HasListeners() {
    return !Listeners().empty();
}

void GameEvents::Emit(std::string_view name, nlohmann::json fields) {
    if (Listeners().empty()) {
        return;
    }
    // A listener may unlisten itself while being called.
    const auto snapshot = Listeners();
    for (const auto& entry : snapshot) {
        entry.listener(name, fields);
    }
}

}  // namespace rr
