#include <emscripten/emscripten.h>

#include "engine/platform/frame_loop.h"

namespace eng {
namespace {

struct PageLoop {
    std::function<FrameNext()> frame;
    std::function<void()> stopped;
};

PageLoop& Loop() {
    static PageLoop loop;
    return loop;
}

void OnAnimationFrame() {
    // An idle frame (a paused game) simply returns: the page calls again on its next animation frame.
    if (Loop().frame() == FrameNext::Stop) {
        emscripten_cancel_main_loop();
        if (Loop().stopped) {
            Loop().stopped();
        }
    }
}

}  // namespace

void RunFrameLoop(std::function<FrameNext()> frame, std::function<double()>, std::function<void()> stopped) {
    Loop() = {std::move(frame), std::move(stopped)};
    // 0 frames per second: the browser's animation frames pace the loop. No simulated infinite loop: its
    // unwinding would run the destructors of the caller's objects under WebAssembly exceptions.
    emscripten_set_main_loop(&OnAnimationFrame, 0, 0);
}

bool ProgramCanQuit() {
    return false;
}

}  // namespace eng
