// Any bytes as a driving script. Parsing must never crash; an error names a line of the input in one line
// of text; a parsed script holds only values its commands can carry out, and written back out line by
// line it parses to the same commands. Run: script_parser_fuzz -max_total_time=60 [corpus folder]
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script.h"

namespace {

using Kind = rr::ScriptCommand::Kind;

// Aborts through std::abort rather than assert, so a broken rule ends the run with its text on
// stderr even in a build with NDEBUG.
void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "script parser: %s\n", what);
        std::abort();
    }
}

// Seventeen significant digits let every finite double read back as the same value, which is why
// SameCommand can compare with ==. For example, 0.1 is written as 0.10000000000000001. The longest
// such text, with sign, point and exponent, is 24 characters and fits the buffer.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Line joins the parts of a command with single blanks, so an empty text or one holding whitespace
// could not be written back as a single argument.
bool IsWord(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            return false;
        }
    }
    return true;
}

void CheckCommand(const rr::ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
            Check(std::isfinite(command.seconds) && command.seconds >= 0, "wait takes a finite time >= 0");
            break;
        case Kind::Tap:
            // Tested before the fractions are read: once both are known to be present or absent
            // together, a set x is enough to dereference y.
            Check(command.x.has_value() == command.y.has_value(), "tap has both fractions or neither");
            if (command.x) {
                // A NaN fails these comparisons too, so it needs no test of its own.
                Check(*command.x >= 0 && *command.x <= 1 && *command.y >= 0 && *command.y <= 1,
                      "tap fractions lie in 0..1");
            }
            break;
        case Kind::Click:
            // An empty text marks a click at a point, and a filled one a click on a named control.
            // Line tells the two forms apart by the same test.
            if (command.text.empty()) {
                Check(command.x && command.y && *command.x >= 0 && *command.x <= 1 && *command.y >= 0 &&
                          *command.y <= 1,
                      "a click at a point has both fractions in 0..1");
            } else {
                Check(IsWord(command.text) && !command.x && !command.y,
                      "a click on a control names one word");
            }
            break;
        case Kind::Press:
        case Kind::Screenshot:
            Check(IsWord(command.text), "a control name or a path is one word");
            break;
        case Kind::Until:
            Check(IsWord(command.text), "an event name is one word");
            Check(std::isfinite(command.seconds) && command.seconds >= 0, "a timeout is finite and >= 0");
            break;
        case Kind::Clock:
            // A shift may go either way, so unlike the times it may be negative.
            Check(std::isfinite(command.hours), "a clock shift is finite");
            break;
        case Kind::AdsNext:
            Check(command.text == "complete" || command.text == "skip" || command.text == "fail",
                  "an advert outcome is complete, skip or fail");
            break;
        case Kind::Background:
            Check(std::isfinite(command.seconds) && command.seconds >= 0, "a time away is finite and >= 0");
            break;
        case Kind::Quit:
        case Kind::AdsFill:
        case Kind::SignIn:
            break;
    }
}

// The command as a script line that means exactly the same.
std::string Line(const rr::ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
            return "wait " + Number(command.seconds);
        case Kind::Tap:
            return command.x ? "tap " + Number(*command.x) + " " + Number(*command.y) : "tap";
        case Kind::Click:
            return command.text.empty() ? "click " + Number(*command.x) + " " + Number(*command.y)
                                        : "click " + command.text;
        case Kind::Press:
            return "press " + command.text;
        case Kind::Until:
            // A timeout of 0 is left out, so the round trip also requires that a missing timeout
            // parses to 0.
            return "until " + command.text + (command.seconds > 0 ? " " + Number(command.seconds) : "");
        case Kind::Clock:
            // The sign is written apart from the magnitude: -1.5 becomes "clock -1.5" and 2
            // becomes "clock +2". signbit also keeps the minus of a negative zero, which a test
            // for < 0 would drop.
            return "clock " + std::string(std::signbit(command.hours) ? "-" : "+") +
                   Number(std::fabs(command.hours));
        case Kind::Screenshot:
            return "screenshot " + command.text;
        case Kind::Quit:
            return "quit";
        case Kind::AdsFill:
            return std::string("ads fill ") + (command.on ? "on" : "off");
        case Kind::AdsNext:
            return "ads next " + command.text;
        case Kind::SignIn:
            return std::string("signin ") + (command.on ? "on" : "off");
        case Kind::Background:
            return "background " + Number(command.seconds);
    }
    return {};
}

// Leaves out the line number, which changes when blank or skipped lines vanish from the written
// script. Two empty optionals compare equal, so a bare tap matches a bare tap.
bool SameCommand(const rr::ScriptCommand& a, const rr::ScriptCommand& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.x == b.x && a.y == b.y && a.text == b.text &&
           a.hours == b.hours && a.on == b.on;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = rr::ParseScript(text);

    // One more than the newlines: an empty input has 1 line and "quit\n" has 2, so an error may
    // also name the empty line after a final newline.
    int lines = 1;
    for (const char c : text) {
        lines += c == '\n';
    }
    if (const auto* error = std::get_if<rr::ScriptError>(&parsed)) {
        Check(error->line >= 1 && error->line <= lines, "an error names a line of the input");
        Check(error->message.starts_with("line " + std::to_string(error->line) + ": expected "),
              "an error starts with its line number and what was expected");
        Check(error->message.find('\n') == std::string::npos, "an error is one line");
        return 0;
    }

    const rr::Script& script = std::get<rr::Script>(parsed);
    // Starting at 0 with a strict comparison makes the first line at least 1 and allows no two
    // commands on one line.
    int previousLine = 0;
    std::string written;
    for (const rr::ScriptCommand& command : script.commands) {
        Check(command.line > previousLine && command.line <= lines, "commands keep their lines in order");
        previousLine = command.line;
        // Has to come before Line, which dereferences the fractions of a click without testing
        // them.
        CheckCommand(command);
        written += Line(command) + "\n";
    }

    const auto again = rr::ParseScript(written);
    const auto* reparsed = std::get_if<rr::Script>(&again);
    Check(reparsed != nullptr, "a parsed script written back out parses");
    // Equal sizes are needed before the loop below, which indexes both lists with the same i.
    Check(reparsed->commands.size() == script.commands.size(), "written back out, no command is lost");
    for (size_t i = 0; i < script.commands.size(); ++i) {
        Check(SameCommand(script.commands[i], reparsed->commands[i]),
              "written back out, every command holds");
        Check(reparsed->commands[i].line == static_cast<int>(i) + 1, "one command per written line");
    }
    return 0;
}
