#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/replay.h"

namespace eng {
class Engine;
}

namespace rr::replay {

struct ResimulateOptions {
    std::string dataFolder;  // the folder holding play.json
    // Receives every event line of the recorded frames, as `--headless` prints it (without the newline).
    std::function<void(std::string_view line)> eventLine;
    // Called after every frame with its step in seconds; false stops the re-simulation there (a watcher
    // who closed the window). The picture to show is in the engine's offscreen view.
    std::function<bool(eng::Engine& engine, double seconds)> afterFrame;
    // The offscreen view drawn into when the replay has none (a headless run being watched); 0: none.
    int viewWidth = 0;
    int viewHeight = 0;
};

struct ResimulateResult {
    // Why the replay could not be re-simulated at all (data missing, no profile room); empty otherwise.
    std::string problem;
    bool reachedRunOver = false;  // the claimed run ended within the recorded frames
    int64_t metres = 0;
    int64_t coins = 0;
    int32_t shellsLeft = 0;
    uint32_t frames = 0;  // frames simulated up to the claimed run_over (or all of them)
    uint64_t eventHash = 0;
    bool matched = false;  // everything above equals the claim, and the scene data is the recorded one
    bool sceneMatches = true;
    bool stopped = false;  // afterFrame stopped it before the claimed run_over
    // The first checkpoint frame at which the events no longer agreed, when the replay carries one.
    std::optional<uint32_t> firstDivergingFrame;
    // The claimed run's ghost track, packed (game/daily/ghost_track.h), when it was a daily run; empty
    // otherwise.
    std::vector<uint8_t> ghost;
};

// Builds the replay's world headless (no window, no sound device) in a fresh engine with a scratch
// profile made from its setup, feeds the recorded frames and reports what came out.
//
// The game keeps its current managers and run values in process-wide statics, so two re-simulations
// cannot run at once in one process: calls from several threads are taken one at a time (a lock inside).
// A server that wants them side by side runs them in separate processes (`recoil-road --replay FILE`).
ResimulateResult Resimulate(const Replay& replay, const ResimulateOptions& options);

}  // namespace rr::replay
