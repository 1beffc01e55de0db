#pragma once

#include <cstdint>
#include <string>

#include "app/watch_pace.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class Engine;
}

namespace rr {

// A window that shows a replay as it is re-simulated, at the pace of its recorded steps (`--watch`). The
// re-simulation draws into its own offscreen view and never sees this window's input: the window only
// shows its pictures and takes the watcher's keys (space pauses, 1 / 2 / 4 set the speed, Escape or
// closing the window stops).
class ReplayViewer {
  public:
    ReplayViewer() = default;
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // False (SDL's error in `error`) when no window can be opened.
    bool Open(int width, int height, const std::string& title, std::string& error);
    // Called after each simulated frame: waits, showing the picture, until the frame is due on the watcher's
    // clock. False once the watcher has stopped.
    bool AfterFrame(eng::Engine& engine, double seconds);

  private:
    bool TakeEvents();
    void Show(eng::Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    uint64_t lastTick_ = 0;
    WatchPace pace_;
};

}  // namespace rr
