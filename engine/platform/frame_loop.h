#pragma once

#include <functional>

namespace eng {

// What the application wants after a frame.
enum class FrameNext {
    Frame,  // another frame as soon as the platform allows
    Idle,   // nothing to draw (paused): wake on the next event or in a short while
    Stop,   // leave the loop
};

// Drives the application's frames and calls `stopped` after `frame` said Stop. A desktop runs them in a
// loop on the calling thread, sleeping `pace()` seconds after each frame (when positive), and returns once
// stopped. A browser page draws in its own animation frames: the loop is handed to the page, which paces
// it, nothing ever blocks, and RunFrameLoop returns at once; whatever `frame` uses must outlive the call.
void RunFrameLoop(std::function<FrameNext()> frame, std::function<double()> pace,
                  std::function<void()> stopped);

// Whether the program may end itself: a desktop game can quit; a page never does (it would only freeze).
bool ProgramCanQuit();

}  // namespace eng
