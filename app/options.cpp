#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace rr {
namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    auto parse = [](std::string_view part, int& out) {
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && ptr == part.data() + part.size() && out >= 90 && out <= 8192;
    };
    return parse(std::string_view(text).substr(0, x), width) &&
           parse(std::string_view(text).substr(x + 1), height);
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    AppOptions options;
    CLI::App app{"Recoil Road: tap to fire, ride the recoil down an endless road.", "recoil-road"};
    std::string size;
    std::vector<std::string> sets;
    app.add_flag("--headless", options.headless, "run without a window, as fast as the CPU allows");
    app.add_option("--seed", options.seed, "seed of the run's random numbers");
    app.add_option("--scene", options.scene, "play scene file")->check(CLI::ExistingFile);
    app.add_option("--profile", options.profile,
                   "profile store file (default $XDG_DATA_HOME/recoil-road/profile.db)");
    app.add_flag("--dump-profile", options.dumpProfile, "print the profile as JSON and exit");
    app.add_option("--set", sets, "write a profile field before the game starts (KEY=VALUE, repeatable)");
    app.add_option("--script", options.script, "drive the game with a script file")->check(CLI::ExistingFile);
    app.add_flag("--quiet", options.quiet, "print no events");
    app.add_flag("--events", options.events, "print events on stdout also with a window");
    app.add_option("--size", size, "window size WxH (default 540x960)");
    app.add_option("--autoplay", options.autoplay, "let the bot play N runs")->check(CLI::Range(0, 1000000));
    app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame when the game stops");
    app.add_option("--frames", options.frames, "headless: stop after N frames")
        ->check(CLI::Range(int64_t{0}, INT64_MAX));
    app.add_flag("--signed-out", options.signedOut, "start signed out of the leaderboard service");
    app.add_flag("--bench", options.bench, "print a performance report when the game stops");
    app.add_flag("--render", options.render, "headless: draw every frame to the offscreen surface");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        ParsedOptions failed;
        // Every bad flag exits with 2, whatever CLI11's own code for it.
        failed.code = error.get_exit_code() == 0 ? 0 : 2;
        failed.message =
            failed.code == 0 ? app.help() : std::string("recoil-road: ") + error.what() + " (see --help)";
        return failed;
    }
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        return {std::nullopt, 2, "recoil-road: --size expects WxH, e.g. 540x960, got '" + size + "'"};
    }
    for (const std::string& set : sets) {
        const size_t equals = set.find('=');
        if (equals == std::string::npos || equals == 0) {
            return {std::nullopt, 2, "recoil-road: --set expects KEY=VALUE, got '" + set + "'"};
        }
        options.sets.emplace_back(set.substr(0, equals), set.substr(equals + 1));
    }
    return {options, 0, {}};
}

}  // namespace rr
