#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rr {

struct AppOptions {
    bool headless = false;
    uint64_t seed = 1;
    std::string data;     // data folder; empty: looked for (RECOIL_ROAD_DATA, the install location, ...)
    std::string scene;    // play scene file; empty: the one in the data folder
    std::string profile;  // profile store; empty: $XDG_DATA_HOME/recoil-road/profile.db
    bool dumpProfile = false;
    std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order
    std::string script;
    bool quiet = false;
    bool events = false;  // print events also with a window
    int width = 540;
    int height = 960;
    int autoplay = 0;        // bot runs to play; 0: none
    double tapRate = 0;      // the bot's taps a second; 0: it aims
    double longRunKm = 0;    // one run driven at a cruising speed to this many km; 0: none
    std::string screenshot;  // written when the app stops
    int64_t frames = 0;      // headless: stop after this many frames; 0: no limit
    bool signedOut = false;
    bool bench = false;
    bool render = false;     // headless: draw every frame to the offscreen surface
    std::string replay;      // re-simulate this replay headless and check its claim
    std::string ghostOut;    // with replay: write the claimed daily run's ghost track here
    std::string watch;       // the same, shown in a window at the pace it was played
    std::string dumpReplay;  // "best" or "last": write the profile's kept replay to stdout
    std::string server;      // the leaderboard server's URL (--server, else $RECOIL_ROAD_SERVER); empty: none
};

// Either options to run with, or an exit: `code` 0 after --help, non-zero with `message` for a bad flag.
struct ParsedOptions {
    std::optional<AppOptions> options;
    int code = 0;
    std::string message;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

}  // namespace rr
