#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test {

// The built game executable.
std::filesystem::path GameBinary();

// How the game is started: its arguments (after the binary), an optional script written to a file and
// handed over with --script, and how long it may run.
struct GameLaunch {
    std::vector<std::string> args;
    std::string script;             // script text; empty: no --script
    std::filesystem::path workDir;  // where the script file goes
    std::filesystem::path cwd;      // the game's working folder; empty: the test's
    std::chrono::milliseconds timeout{60000};
    // SIGKILL this long after the start, when set.
    std::optional<std::chrono::microseconds> killAt;
    // Called for every event line as it arrives; a returned delay sends SIGKILL that long afterwards
    // (the first such request stands).
    std::function<std::optional<std::chrono::microseconds>(const nlohmann::json& event)> killAfter;
    // The most address space the game may take (RLIMIT_AS), when set: a memory bound a test can hold it to.
    std::optional<uint64_t> addressSpaceLimit;
    // The signal killAt and killAfter send; past the timeout the game gets SIGKILL whatever this is.
    int requestSignal = SIGKILL;
};

struct GameResult {
    bool exited = false;  // ended by itself (exit code in `exitCode`), not by a signal
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, when it did not exit
    bool timedOut = false;
    bool killedOnRequest = false;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> events;  // every stdout line that parsed as a JSON object with "event"

    // The events of one name, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const;
    // Stderr lines that contain `fragment`.
    std::vector<std::string> ErrLines(const std::string& fragment) const;
    // What went on, for a failed expectation.
    std::string Describe() const;
};

// Runs the game to its end (or its timeout, or a kill it asks for), capturing both streams.
GameResult RunGame(const GameLaunch& launch);
// The same with nothing but these arguments.
GameResult RunWithArgs(std::vector<std::string> args);

// The profile at `profile` as --dump-profile prints it; a null value (with the run in `run`) when the game
// could not dump it.
nlohmann::json DumpProfile(const std::filesystem::path& profile, GameResult* run = nullptr);

// A driving script assembled line by line.
class ScriptText {
  public:
    ScriptText& Line(const std::string& line);
    // Taps `taps` times (the first tap starts the run; taps beyond the shells do nothing), then waits for
    // the run to end.
    ScriptText& PlayRun(int taps = 6);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace test
