/*
 * Runs the frames in a blocking loop on the calling thread, waiting between them as each frame's
 * answer asks.
 */
#include <SDL.h>

#include "engine/platform/frame_loop.h"

namespace eng {
namespace {

constexpr int kIdleWaitMs = 100;

}  // namespace

void RunFrameLoop(std::function<FrameNext()> frame, std::function<double()> pace,
                  std::function<void()> stopped) {
    for (;;) {
        switch (frame()) {
            case FrameNext::Stop:
                if (stopped) {
                    stopped();
                }
                return;
            case FrameNext::Idle:
                // The null event pointer leaves the event that ends the wait in SDL's queue, still
                // there to be polled.
                SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
                break;
            case FrameNext::Frame:
                if (const double seconds = pace ? pace() : 0.0; seconds > 0.0) {
                    // The cast drops fractions of a millisecond: 0.0167 s waits 16 ms.
                    SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
                }
                break;
        }
    }
}

bool ProgramCanQuit() {
    return true;
}

}  // namespace eng
