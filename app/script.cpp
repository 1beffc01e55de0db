/*
 * Reads a driving script into a list of commands in source order, or stops at the first bad line
 * with an error that quotes it. ParseScript cuts the text into lines, SplitWords breaks each into
 * words without its comment, and ParseLine picks the command by its first word and checks the
 * arguments. Control names and paths pass through as written; event names are checked against
 * GameEvents. An empty string from ParseLine means success, and other text is the form that was
 * expected.
 */
#include "app/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "game/flow/game_events.h"

namespace rr {
namespace {

// The words of a line up to a word that starts with '#', which begins a comment.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    std::string word;
    // The stream yields no empty words, so word[0] exists. "tap#1" is a single word, not a tap
    // with a comment, and with no quoting a path cannot hold a space.
    while (stream >> word && word[0] != '#') {
        words.push_back(word);
    }
    return words;
}

// The clock moves by at most this much in one line (about 114 years), so that shifted dates stay real.
constexpr double kMaxClockHours = 1e6;

std::optional<double> ParseNumber(const std::string& word) {
    double value = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    // from_chars and the character test below take no leading plus, so it is stepped over here:
    // "+5" reads as 5 and "++5" is refused.
    if (!word.empty() && *begin == '+') {
        ++begin;
    }
    // Plain decimal only (strtod would also take leading spaces, a second sign and hexadecimal; the browser
    // build's standard library has no floating-point from_chars).
    if (begin == end || std::string_view("0123456789.-").find(*begin) == std::string_view::npos ||
        std::string_view(begin, end - begin).find_first_of("xX") != std::string_view::npos) {
        return std::nullopt;
    }
    char* parsed = nullptr;
    value = std::strtod(begin, &parsed);
    // The first-character test lets "-inf" through, and "1e999" overflows to infinity; the finite
    // test refuses both. "5s" fails because the parse stops before the "s".
    if (parsed != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseOnOff(const std::string& word) {
    if (word == "on") {
        return true;
    }
    if (word == "off") {
        return false;
    }
    return std::nullopt;
}

using Kind = ScriptCommand::Kind;

// Parses one non-empty line; returns the expectation that failed, or an empty string.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command) {
    // Needs at least one word, which ParseScript ensures by skipping empty lines. On a refusal the
    // command may be half filled, and the caller drops it.
    const std::string& verb = words[0];
    const size_t args = words.size() - 1;
    if (verb == "wait") {
        command.kind = Kind::Wait;
        // The count is tested before words[1] is read, and a wrong count becomes the same empty
        // result as an unreadable number, so one test covers both.
        auto seconds = args == 1 ? ParseNumber(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > kMaxScriptWaitSeconds) {
            return "'wait SECONDS' with SECONDS a number from 0 to 3600";
        }
        command.seconds = *seconds;
    } else if (verb == "background") {
        command.kind = Kind::Background;
        auto seconds = args == 1 ? ParseNumber(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0 || *seconds > kMaxScriptWaitSeconds) {
            return "'background SECONDS' with SECONDS a number from 0 to 3600";
        }
        command.seconds = *seconds;
    } else if (verb == "tap") {
        command.kind = Kind::Tap;
        // A bare tap leaves x and y unset, which keeps it distinct from "tap 0 0".
        if (args == 0) {
            return {};
        }
        auto x = args == 2 ? ParseNumber(words[1]) : std::nullopt;
        auto y = args == 2 ? ParseNumber(words[2]) : std::nullopt;
        if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) {
            return "'tap' or 'tap X Y' with X and Y screen fractions in 0..1";
        }
        command.x = static_cast<float>(*x);
        command.y = static_cast<float>(*y);
    } else if (verb == "click") {
        command.kind = Kind::Click;
        // One argument is taken as a name even if it looks like a number: "click 0.5" looks for a
        // control called "0.5".
        if (args == 1) {
            command.text = words[1];
            return {};
        }
        auto x = args == 2 ? ParseNumber(words[1]) : std::nullopt;
        auto y = args == 2 ? ParseNumber(words[2]) : std::nullopt;
        if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) {
            return "'click X Y' with X and Y screen fractions in 0..1, or 'click NAME'";
        }
        command.x = static_cast<float>(*x);
        command.y = static_cast<float>(*y);
    } else if (verb == "press") {
        command.kind = Kind::Press;
        if (args != 1) {
            return "'press NAME' with one control name";
        }
        command.text = words[1];
    } else if (verb == "until") {
        command.kind = Kind::Until;
        if (args < 1 || args > 2) {
            return "'until EVENT [TIMEOUT]'";
        }
        command.text = words[1];
        // A misspelled event is refused at parsing; otherwise it would match nothing and use up
        // its whole timeout.
        if (!GameEvents::IsEventName(command.text)) {
            return "'until EVENT [TIMEOUT]' with EVENT one of the game's events (README, Events)";
        }
        command.seconds = kMaxScriptWaitSeconds;
        if (args == 2) {
            auto timeout = ParseNumber(words[2]);
            // Zero is refused here, though wait and background accept it.
            if (!timeout || *timeout <= 0 || *timeout > kMaxScriptWaitSeconds) {
                return "'until EVENT [TIMEOUT]' with TIMEOUT a number of seconds above 0, up to 3600";
            }
            command.seconds = *timeout;
        }
    } else if (verb == "clock") {
        command.kind = Kind::Clock;
        // The sign is required, so "clock 5" is refused. The length test turns away a lone "+" and
        // makes sure the magnitude below has a first character.
        if (args != 1 || words[1].size() < 2 || (words[1][0] != '+' && words[1][0] != '-')) {
            return "'clock +HOURS' (or -HOURS)";
        }
        // One sign, then the number: "++5" and "+-5" are refused.
        const std::string magnitude = words[1].substr(1);
        auto hours = magnitude[0] == '+' || magnitude[0] == '-' ? std::nullopt : ParseNumber(magnitude);
        // The sign is already cut off, so the magnitude is never negative and one upper bound
        // limits both directions.
        if (!hours || *hours > kMaxClockHours) {
            return "'clock +HOURS' with HOURS a number up to 1000000";
        }
        // "-24" arrives here as a magnitude of 24 and is stored as -24.
        command.hours = words[1][0] == '-' ? -*hours : *hours;
    } else if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        if (args != 1) {
            return "'screenshot PATH'";
        }
        command.text = words[1];
    } else if (verb == "quit") {
        command.kind = Kind::Quit;
        if (args != 0) {
            return "'quit' without arguments";
        }
    } else if (verb == "ads") {
        if (args != 2) {
            return "'ads fill on|off' or 'ads next complete|skip|fail'";
        }
        if (words[1] == "fill") {
            command.kind = Kind::AdsFill;
            auto on = ParseOnOff(words[2]);
            if (!on) {
                return "'ads fill on|off'";
            }
            command.on = *on;
        } else if (words[1] == "next") {
            command.kind = Kind::AdsNext;
            // The outcome is kept as text, so this test is what limits it to the three known
            // words.
            if (words[2] != "complete" && words[2] != "skip" && words[2] != "fail") {
                return "'ads next complete|skip|fail'";
            }
            command.text = words[2];
        } else {
            return "'ads fill on|off' or 'ads next complete|skip|fail'";
        }
    } else if (verb == "signin") {
        command.kind = Kind::SignIn;
        auto on = args == 1 ? ParseOnOff(words[1]) : std::nullopt;
        if (!on) {
            return "'signin on|off'";
        }
        command.on = *on;
    } else {
        return "one of wait, tap, click, press, until, clock, screenshot, quit, ads, signin, background";
    }
    return {};
}

}  // namespace

std::variant<Script, ScriptError> ParseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    // A byte-order mark some editors write at the start of a UTF-8 file.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    size_t start = 0;
    // With "quit\n" the second pass starts at 5, the size of the text, finds an empty last line
    // and stops. An empty text takes the same way and gives a script without commands.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Splitting into words would drop the '\r' of a Windows line end as white space, but the
        // error message quotes the whole line and would carry it.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto words = SplitWords(line);
        if (words.empty()) {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        ScriptCommand command;
        // Blank and comment lines are counted too, so the number matches the one an editor shows.
        command.line = lineNumber;
        const std::string expected = ParseLine(words, command);
        if (!expected.empty()) {
            return ScriptError{lineNumber, "line " + std::to_string(lineNumber) + ": expected " + expected +
                                               ", got '" + std::string(line) + "'"};
        }
        script.commands.push_back(std::move(command));
        if (end == text.size()) {
            break;
        }
    }
    return script;
}

}  // namespace rr
