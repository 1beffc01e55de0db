#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/software_frame.h"

namespace eng {
namespace {

constexpr double kMostSoftwareDensity = 1.5;

// ARGB8888 words are B, G, R, A bytes in memory; ImageData wants R, G, B, A: the copy swaps red and
// blue, and makes every pixel opaque as a canvas shows it.
// clang-format off
EM_JS(void, PutFrameOnCanvas, (const uint32_t* pixels, int width, int height, int pitch), {
    var canvas = Module['canvas'];
    var state = Module['rrFrame'] || (Module['rrFrame'] = {});
    if (state.canvas !== canvas) {
        state.context = canvas.getContext('2d', {alpha: false});
        state.canvas = canvas;
        state.image = null;
    }
    if (!state.image || state.image.width !== width || state.image.height !== height) {
        state.image = state.context.createImageData(width, height);
        state.words = new Uint32Array(state.image.data.buffer);
    }
    var words = state.words;
    var source = pixels >> 2;
    var stride = pitch >> 2;
    var out = 0;
    for (var y = 0; y < height; ++y) {
        var row = source + y * stride;
        for (var x = 0; x < width; ++x) {
            var p = HEAPU32[row + x];
            words[out++] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
        }
    }
    state.context.putImageData(state.image, 0, 0);
});
// clang-format on

}  // namespace

void SoftwareFrame::OutputSize(SDL_Window* window, SDL_Renderer* renderer, int& width, int& height) {
    // SDL sizes the canvas to the page's CSS pixels times the device's pixel ratio. Our rasteriser runs on
    // one thread here: past one and a half device pixels per CSS pixel its frame no longer fits in 1/60 s, so
    // its canvas is drawn at that density and the page scales it to the screen.
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        return;
    }
    int cssWidth = 0, cssHeight = 0;
    SDL_GetWindowSize(window, &cssWidth, &cssHeight);
    const int most = static_cast<int>(kMostSoftwareDensity * cssWidth);
    if (cssWidth > 0 && width > most) {
        height = static_cast<int>(static_cast<double>(height) * most / width);
        width = most;
        emscripten_set_canvas_element_size("#canvas", width, height);
    }
}

bool SoftwareFrame::Open(SDL_Renderer* renderer, int, int) {
    renderer_ = renderer;
    open_ = true;
    return true;
}

void SoftwareFrame::Close() {
    open_ = false;
}

void SoftwareFrame::Show(const SDL_Surface& frame) {
    PutFrameOnCanvas(static_cast<const uint32_t*>(frame.pixels), frame.w, frame.h, frame.pitch);
}

}  // namespace eng
