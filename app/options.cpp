/*
 * Turns the command line into an AppOptions, or into an exit code with its message. CLI11 writes
 * the simple options straight into the struct, while size, seed, frames, autoplay and the
 * KEY=VALUE pairs land in local strings that the helpers here read by stricter rules. The later
 * checks run in order and the first that fails returns through Refuse, so one message is reported
 * at a time. The server's URL falls back to the environment and then passes the same check as the
 * flag.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/bot.h"
#include "app/long_run.h"

namespace rr {
namespace {

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because the second
// part leaves "x2" unread. A failure in the height leaves the width already written, so the caller
// must drop both outputs on false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    auto parse = [](std::string_view part, int& out) {
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // The end pointer must reach the end of the part, or "540px" would pass as 540. The range
        // applies to each side and also refuses negative numbers, which from_chars reads for an
        // int.
        return ec == std::errc() && ptr == part.data() + part.size() && out >= 90 && out <= 8192;
    };
    return parse(std::string_view(text).substr(0, x), width) &&
           parse(std::string_view(text).substr(x + 1), height);
}

// A whole number in plain decimal digits, nothing more (no sign, no exponent), that fits 64 bits.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12a" from_chars succeeds with 12 and stops at the letter, so the pointer test is what
    // refuses it. A number past 64 bits, such as 18446744073709551616, comes back as an error
    // code.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A count of frames: decimal digits, or a number such as 1e3 or 2.5e4 that is exactly a whole number;
// never negative, never past 2^63 - 1.
std::optional<int64_t> ParseFrames(const std::string& text) {
    int64_t whole = 0;
    const char* end = text.data() + text.size();
    // Integers are tried first so that large counts stay exact: a double cannot hold
    // 9007199254740993. "-5" is read whole here and refused here. Text that from_chars reads only
    // in part, such as "1e3", or that overflows goes on to the double path below.
    if (auto [ptr, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && ptr == end) {
        return whole >= 0 ? std::optional(whole) : std::nullopt;
    }
    // Plain decimal only: strtod would also take leading spaces, signs and hexadecimal (and the browser
    // build's standard library has no floating-point from_chars).
    if (text.empty() || std::string_view("0123456789.").find(text[0]) == std::string_view::npos ||
        text.find_first_of("xX") != std::string::npos) {
        return std::nullopt;
    }
    char* parsed = nullptr;
    // "2.5e4" gives 25000 and passes, "1.5" fails the floor test, and "12abc" leaves the parse
    // short of the end. An integer that overflowed above, such as 9223372036854775808, becomes
    // 2^63 here and is refused by the range.
    const double value = std::strtod(text.c_str(), &parsed);
    // 2^63 itself is the first double past the range.
    if (parsed != end || !(value >= 0) || value >= 9223372036854775808.0 || value != std::floor(value)) {
        return std::nullopt;
    }
    // The range test has to come before this cast, since converting a double outside int64_t is
    // undefined.
    return static_cast<int64_t>(value);
}

// Must stay within an int, because the count is narrowed to one after the check. The help text and
// the refusal below spell the same limit out and have to change with it.
constexpr uint64_t kMaxAutoplayRuns = 1000000;

// http or https, a host, nothing a shell or a log line could mistake (no spaces or control characters).
bool IsServerUrl(const std::string& url) {
    const std::string_view text(url);
    const size_t scheme = text.starts_with("http://") ? 7 : text.starts_with("https://") ? 8 : 0;
    if (scheme == 0 || text.size() == scheme || text[scheme] == '/' || text[scheme] == ':') {
        return false;
    }
    // Bytes above 0x7f fail whether char is signed or not: as negative values they miss the first
    // test, as large ones the second. A host with non-ASCII letters is therefore refused.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Leaves the options empty, which is how main knows to print the message and exit with this code.
ParsedOptions Refuse(std::string message) {
    return {std::nullopt, 2, "recoil-road: " + std::move(message)};
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    // CLI11 keeps references to these fields and to the strings below, and fills them during
    // parse, so they must live until parse has returned.
    AppOptions options;
    CLI::App app{"Recoil Road: tap to fire, ride the recoil down an endless road.", "recoil-road"};
    std::string size;
    std::string seed;
    std::string frames;
    std::string autoplay;
    std::vector<std::string> sets;
    app.set_version_flag("--version", "recoil-road " RR_VERSION, "print the version and exit");
    app.add_flag("--headless", options.headless, "run without a window, as fast as the CPU allows");
    app.add_option("--seed", seed, "seed of the run's random numbers (0..18446744073709551615)");
    app.add_option(
           "--data", options.data,
           "folder of the game's scenes (default $RECOIL_ROAD_DATA, else ../share/games/recoil-road from the "
           "executable's folder)")
        ->type_name("DIR");
    app.add_option("--scene", options.scene, "play scene file")->check(CLI::ExistingFile);
    app.add_option("--profile", options.profile,
                   "profile store file (default $XDG_DATA_HOME/recoil-road/profile.db)");
    app.add_flag("--dump-profile", options.dumpProfile, "print the profile as JSON and exit");
    app.add_option("--set", sets, "write a profile field before the game starts (KEY=VALUE, repeatable)");
    app.add_option("--script", options.script, "drive the game with a script file")->check(CLI::ExistingFile);
    app.add_flag("--quiet", options.quiet, "print no events and no information lines");
    app.add_flag("--events", options.events, "print events on stdout also with a window");
    app.add_option("--size", size, "window size WxH (default 540x960)");
    app.add_option("--autoplay", autoplay, "let the bot play N runs (0..1000000)");
    app.add_option("--tap-rate", options.tapRate,
                   "the bot taps N times a second instead of aiming (at most 30)")
        ->check(CLI::Range(0.0, Bot::kMostTapsPerSecond));
    app.add_option("--long-run", options.longRunKm,
                   "play one run held at a cruising speed until it is KM km along (for --bench)")
        ->type_name("KM")
        ->check(CLI::Range(0.0, LongRun::kMostKilometres));
    app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame when the game stops");
    app.add_option("--frames", frames, "headless: stop after N frames");
    app.add_flag("--signed-out", options.signedOut, "start signed out of the leaderboard service");
    app.add_flag("--bench", options.bench, "print a performance report when the game stops");
    app.add_flag("--render", options.render, "headless: draw every frame to the offscreen surface");
    app.add_option("--replay", options.replay, "re-simulate a replay file headless and check its result")
        ->check(CLI::ExistingFile);
    app.add_option("--ghost", options.ghostOut,
                   "with --replay: write the reproduced daily run's ghost track to FILE");
    app.add_option("--watch", options.watch,
                   "play a replay file in a window at its own pace (space pauses, 1 2 4 set the speed)")
        ->check(CLI::ExistingFile)
        ->excludes("--replay");
    app.add_option("--dump-replay", options.dumpReplay,
                   "write the profile's best or last run's replay to stdout")
        ->check(CLI::IsMember({"best", "last"}));
    app.add_option("--server", options.server,
                   "the leaderboard server's URL, http://HOST:PORT (default $RECOIL_ROAD_SERVER; none: the "
                   "board is kept on this machine only)")
        ->type_name("URL");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        ParsedOptions failed;
        // Every bad flag exits with 2, whatever CLI11's own code for it.
        failed.code = error.get_exit_code() == 0 ? 0 : 2;
        if (failed.code != 0) {
            failed.message = std::string("recoil-road: ") + error.what() + " (see --help)";
        } else {
            // --help and --version also arrive as exceptions, with exit code 0. The version text
            // travels in the exception itself, while the help text has to be asked of the app.
            failed.message = dynamic_cast<const CLI::CallForVersion*>(&error) ? error.what() : app.help();
        }
        return failed;
    }
    // An empty string skips this step, whether the flag was left out or given as empty; the loop
    // below tells the two apart.
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        return Refuse("--size expects WxH, e.g. 540x960, got '" + size + "'");
    }
    // A flag given an empty value is refused, never taken as the flag left out.
    for (const char* flag : {"--data", "--seed", "--frames", "--autoplay", "--size", "--screenshot"}) {
        // The bound string is empty in both cases, so the raw results are searched instead: they
        // hold an entry only when the flag was given.
        const auto& given = app[flag]->results();
        if (std::find(given.begin(), given.end(), std::string()) != given.end()) {
            return Refuse(std::string(flag) + " expects a value, got an empty one");
        }
    }
    if (!autoplay.empty()) {
        const auto parsed = ParseSeed(autoplay);
        // The limit is tested on the 64-bit value, before the narrowing to int, so a huge number
        // cannot wrap round into the range.
        if (!parsed || *parsed > kMaxAutoplayRuns) {
            return Refuse("--autoplay expects a whole number from 0 to 1000000, got '" + autoplay + "'");
        }
        options.autoplay = static_cast<int>(*parsed);
    }
    // Needs the autoplay count parsed above. Zero means off for both numbers, so "--long-run 0"
    // goes together with a script and "--autoplay 0" with a long run.
    if (options.longRunKm > 0 && (options.autoplay > 0 || !options.script.empty())) {
        return Refuse("--long-run drives its own run: not with --autoplay or --script");
    }
    if (!seed.empty()) {
        const auto parsed = ParseSeed(seed);
        if (!parsed) {
            return Refuse("--seed expects a whole number from 0 to 18446744073709551615, got '" + seed + "'");
        }
        options.seed = *parsed;
    }
    if (!frames.empty()) {
        const auto parsed = ParseFrames(frames);
        if (!parsed) {
            return Refuse("--frames expects a whole number from 0 to 9223372036854775807, got '" + frames +
                          "'");
        }
        options.frames = *parsed;
    }
    // An empty profile path means the default place, so only the flag's count shows that an empty
    // name was typed.
    if (app.count("--profile") && options.profile.empty()) {
        return Refuse("--profile expects a file name, got an empty one");
    }
    if (!options.screenshot.empty()) {
        // Checked now because the picture is written when the game stops, and a wrong folder would
        // otherwise show only after the whole run. A bare "shot.png" has an empty parent and
        // passes.
        const auto folder = std::filesystem::path(options.screenshot).parent_path();
        std::error_code ec;
        // The overload with an error code makes a failed lookup count as a missing folder instead
        // of throwing.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            return Refuse("--screenshot " + options.screenshot + ": the folder " + folder.string() +
                          " does not exist");
        }
    }
    const bool serverGiven = app.count("--server") > 0;
    if (!serverGiven) {
        const char* fromEnvironment = std::getenv("RECOIL_ROAD_SERVER");
        options.server = fromEnvironment ? fromEnvironment : "";
    }
    // An unset or empty variable means no server, but an empty --server is refused, since giving
    // the flag forces the check. The message names whichever source held the bad URL.
    if ((serverGiven || !options.server.empty()) && !IsServerUrl(options.server)) {
        return Refuse(std::string(serverGiven ? "--server" : "RECOIL_ROAD_SERVER") +
                      " expects http://HOST[:PORT] or https://HOST[:PORT], got '" + options.server + "'");
    }
    for (const std::string& set : sets) {
        // Only the first '=' splits, so "a=b=c" sets a to "b=c" and "a=" sets it to an empty
        // value; "=b" has no key and is refused.
        const size_t equals = set.find('=');
        if (equals == std::string::npos || equals == 0) {
            return Refuse("--set expects KEY=VALUE, got '" + set + "'");
        }
        options.sets.emplace_back(set.substr(0, equals), set.substr(equals + 1));
    }
    return {options, 0, {}};
}

}  // namespace rr
