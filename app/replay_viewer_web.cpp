#include "app/replay_viewer.h"

// A page has one canvas, which the game draws on, and a frame may not wait: the page does not watch
// replays (the desktop program does).
namespace rr {

ReplayViewer::~ReplayViewer() = default;

bool ReplayViewer::Open(int, int, const std::string&, std::string& error) {
    error = "the browser page does not watch replays; the desktop program's --watch does";
    return false;
}

bool ReplayViewer::AfterFrame(eng::Engine&, double) {
    return false;
}

}  // namespace rr
