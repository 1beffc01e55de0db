/*
 * Delivers named events to one optional observer and to a list of listeners. Emit calls the
 * observer first and then EmitToListeners, which can also be called directly to pass the observer
 * by. A listener takes its fields either as a span or as JSON, and the JSON is built when the
 * first listener needs it. Listeners may add, remove or emit while being called: removed entries
 * are just marked until the outermost delivery ends.
 */
#include "game/flow/game_events.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace rr {
namespace {

// One of the two callbacks is set, depending on whether Listen or ListenFields made the entry.
struct Entry {
    int id;  // 0 once unlistened while an event was being delivered
    GameEvents::Listener json;
    GameEvents::FieldListener fields;
};

// Entries live on the heap so that one being called stays put when a listener is added meanwhile.
std::vector<std::unique_ptr<Entry>>& Listeners() {
    static std::vector<std::unique_ptr<Entry>> listeners;
    return listeners;
}

int nextId = 0;
int delivering = 0;  // nesting depth of Emit
GameEvents::Observer observer = nullptr;
void* observerContext = nullptr;

// Every event name; the advert networks' own (ad_*) reach the game through the app's forwarding.
constexpr std::array<std::string_view, 19> kEventNames = {
    "run_start",    "shot",         "run_over",       "collect",    "purchase",   "tank_chosen",    "unlock",
    "best_passed",  "hourly_offer", "hourly_collect", "ad_load",    "ad_show",    "ad_show_failed", "ad_end",
    "score_posted", "saved",        "save_failed",    "daily_road", "daily_best",
};

int Add(Entry entry) {
    // Counting from 1 keeps 0 free as the mark of a removed entry.
    entry.id = ++nextId;
    Listeners().push_back(std::make_unique<Entry>(std::move(entry)));
    return nextId;
}

nlohmann::json ToJson(std::span<const EventField> fields) {
    nlohmann::json json = nlohmann::json::object();
    for (const EventField& field : fields) {
        std::visit(
            [&](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
                    // Copies the text, so that the JSON does not depend on the emitter's buffer.
                    json[field.key] = std::string(value);
                } else {
                    json[field.key] = value;
                }
            },
            field.value);
    }
    return json;
}

}  // namespace

int GameEvents::Listen(Listener listener) {
    return Add({0, std::move(listener), {}});
}

int GameEvents::ListenFields(FieldListener listener) {
    return Add({0, {}, std::move(listener)});
}

void GameEvents::Unlisten(int id) {
    auto& listeners = Listeners();
    // Erasing now would shift the entries under the loop in EmitToListeners and could destroy the
    // callback that is running.
    if (delivering > 0) {
        for (auto& entry : listeners) {
            if (entry->id == id) {
                entry->id = 0;
            }
        }
        return;
    }
    std::erase_if(listeners, [id](const auto& entry) { return entry->id == id; });
}

// The list's size would not do: during a delivery it may still hold entries already removed.
bool GameEvents::HasListeners() {
    for (const auto& entry : Listeners()) {
        if (entry->id != 0) {
            return true;
        }
    }
    return false;
}

void GameEvents::Emit(std::string_view name, std::initializer_list<EventField> fields) {
    Emit(name, std::span<const EventField>(fields.begin(), fields.size()));
}

void GameEvents::Observe(Observer newObserver, void* context) {
    observer = newObserver;
    observerContext = context;
}

// Lets an observer learn whether it is still the current one or another has taken its place.
bool GameEvents::Observed(const void* context) {
    return observer && observerContext == context;
}

void GameEvents::Emit(std::string_view name, std::span<const EventField> fields) {
    if (observer) {
        observer(observerContext, name, fields);
    }
    EmitToListeners(name, fields);
}

void GameEvents::EmitToListeners(std::string_view name, std::span<const EventField> fields) {
    auto& listeners = Listeners();
    if (listeners.empty()) {
        return;
    }
    ++delivering;
    std::optional<nlohmann::json> json;
    // By index: a listener may add or remove listeners while being called; one added hears the next event.
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
        // Points at the entry itself, because a listener added during the call may make the vector
        // move its unique_ptrs.
        Entry* entry = listeners[i].get();
        if (entry->id == 0) {
            continue;
        }
        if (entry->fields) {
            entry->fields(name, fields);
        } else {
            // Built at most once per delivery and shared by the JSON listeners; with field
            // listeners alone it is not built.
            if (!json) {
                json = ToJson(fields);
            }
            entry->json(name, *json);
        }
    }
    // Just the outermost delivery erases. When a listener emits in turn, the inner call ends at
    // depth 1 and leaves the marked entries, so the outer loop's indexes stay valid.
    if (--delivering == 0) {
        std::erase_if(listeners, [](const auto& entry) { return entry->id == 0; });
    }
}

// A lookup in kEventNames, which Emit does not consult: an event missing from that table is still
// delivered.
bool GameEvents::IsEventName(std::string_view name) {
    return std::find(kEventNames.begin(), kEventNames.end(), name) != kEventNames.end();
}

}  // namespace rr
