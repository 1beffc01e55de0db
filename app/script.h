#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rr {

// The longest game time one `wait` or `until` may take (an `until` without a timeout takes this one), so
// that no script can wait for ever.
constexpr double kMaxScriptWaitSeconds = 3600;

// One line of a driving script.
struct ScriptCommand {
    enum class Kind {
        Wait,        // wait SECONDS
        Tap,         // tap | tap X Y (screen fractions, origin top-left)
        Click,       // click X Y | click NAME: press and release in one frame
        Press,       // press NAME
        Until,       // until EVENT [TIMEOUT]
        Clock,       // clock +HOURS
        Screenshot,  // screenshot PATH
        Quit,        // quit
        AdsFill,     // ads fill on|off
        AdsNext,     // ads next complete|skip|fail
        SignIn,      // signin on|off
        Background,  // background SECONDS
    };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0;         // Wait, Background; Until's timeout
    std::optional<float> x, y;  // Tap, Click
    std::string text;           // Press and Click name, Until event, Screenshot path, AdsNext outcome
    double hours = 0;           // Clock
    bool on = false;            // AdsFill, SignIn
};

struct ScriptError {
    int line = 0;
    std::string message;  // "line 3: expected 'wait SECONDS' with SECONDS a number >= 0"
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses a whole script; a word starting with '#' begins a comment, blank lines are skipped.
std::variant<Script, ScriptError> ParseScript(std::string_view text);

}  // namespace rr
