#include "game/flow/game_events.h"

#include <algorithm>
#include <array>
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
GameEvents::Observer observer = nullptr;
void* observerContext = nullptr;

void DispatchJson(std::string_view name, const nlohmann::json& fields) {
    // A listener may unlisten itself while being called.
    const auto snapshot = Listeners();
    for (const auto& entry : snapshot) {
        entry.listener(name, fields);
    }
}

// Every event name; the advert networks' own (ad_*) reach the game through EmitJson.
constexpr std::array<std::string_view, 19> kEventNames = {
    "run_start",    "shot",         "run_over",       "collect",    "purchase",   "tank_chosen",    "unlock",
    "best_passed",  "hourly_offer", "hourly_collect", "ad_load",    "ad_show",    "ad_show_failed", "ad_end",
    "score_posted", "saved",        "save_failed",    "daily_road", "daily_best",
};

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

void GameEvents::Observe(Observer newObserver, void* context) {
    observer = newObserver;
    observerContext = context;
}

bool GameEvents::Observed(const void* context) {
    return observer && observerContext == context;
}

void GameEvents::Emit(std::string_view name, std::initializer_list<EventField> fields) {
    if (observer) {
        observer(observerContext, name, std::span(fields.begin(), fields.size()));
    }
    if (Listeners().empty()) {
        return;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const EventField& field : fields) {
        std::visit(
            [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
                    json[field.key] = std::string(value);
                } else {
                    json[field.key] = value;
                }
            },
            field.value);
    }
    DispatchJson(name, json);
}

void GameEvents::EmitJson(std::string_view name, const nlohmann::json& fields) {
    if (!Listeners().empty()) {
        DispatchJson(name, fields);
    }
}

}  // namespace rr

namespace rr {

bool GameEvents::IsEventName(std::string_view name) {
    return std::find(kEventNames.begin(), kEventNames.end(), name) != kEventNames.end();
}

}  // namespace rr
