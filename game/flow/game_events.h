#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace rr {

// The automation interface: named events with fields ("run_start", "shot", "run_over", ...). The app prints
// them as JSON lines; tests and the bot listen to them. Names and fields are stable.
class GameEvents {
  public:
    using Listener = std::function<void(std::string_view name, const nlohmann::json& fields)>;

    // Adds a listener; returns its id.
    static int Listen(Listener listener);
    static void Unlisten(int id);
    static void Emit(std::string_view name, nlohmann::json fields = nlohmann::json::object());
    static bool HasListeners();
};

}  // namespace rr
