#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace rr {

// One field of an event: a key and a number, flag or text. Fields are read only while an event is emitted,
// so an event nobody listens to costs no allocation.
struct EventField {
    using Value = std::variant<int64_t, double, bool, std::string_view>;

    template <typename T>
    EventField(const char* fieldKey, const T& fieldValue) : key(fieldKey), value(ToValue(fieldValue)) {}

    const char* key;
    Value value;

  private:
    template <typename T>
    static Value ToValue(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<int64_t>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(v);
        } else {
            return std::string_view(v);
        }
    }
};

// The automation interface: named events with fields ("run_start", "shot", "run_over", ...). The app prints
// them as JSON lines; tests and the bot listen to them. Names and fields are stable.
class GameEvents {
  public:
    using Listener = std::function<void(std::string_view name, const nlohmann::json& fields)>;

    // Adds a listener; returns its id.
    static int Listen(Listener listener);
    static void Unlisten(int id);
    static void Emit(std::string_view name, std::initializer_list<EventField> fields = {});
    // For events whose fields already are JSON (the advert networks').
    static void EmitJson(std::string_view name, const nlohmann::json& fields);
    static bool HasListeners();
    // Whether `name` is one of the events the game and its advert networks emit.
    static bool IsEventName(std::string_view name);

    // Sees every event of Emit, listened to or not, before the listeners and without any allocation: the
    // replay recorder hashes them during runs. (EmitJson's events, the advert networks', are sent only
    // while someone listens, so they are not observed.) One observer at a time; Observe(nullptr, nullptr)
    // ends it.
    using Observer = void (*)(void* context, std::string_view name, std::span<const EventField> fields);
    static void Observe(Observer observer, void* context);
    static bool Observed(const void* context);
};

}  // namespace rr
