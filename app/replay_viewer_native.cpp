/*
 * Shows a re-simulated replay in an SDL window and holds the simulation back to the watcher's
 * pace. AfterFrame reports the simulated seconds to pace_, then loops over events, measured real
 * time and short sleeps until no wait is left. Open must have succeeded first, as it makes the
 * renderer and starts the clock that AfterFrame reads.
 */
#include "app/replay_viewer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace rr {

// The texture belongs to the renderer and the renderer to the window, so they go in that order.
// Each may be null if Open failed or was never called.
ReplayViewer::~ReplayViewer() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

bool ReplayViewer::Open(int width, int height, const std::string& title, std::string& error) {
    // The chain stops at the first failure; a window made before the renderer failed stays in
    // window_ for the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
        !(window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE)) ||
        !(renderer_ = SDL_CreateRenderer(window_, -1, 0))) {
        error = SDL_GetError();
        return false;
    }
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

bool ReplayViewer::AfterFrame(eng::Engine& engine, double seconds) {
    pace_.Simulated(seconds);
    bool shown = false;
    for (;;) {
        if (!TakeEvents()) {
            return false;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        // Time is measured between passes rather than taken from the requested delay, because
        // SDL_Delay may sleep longer than asked.
        pace_.Waited(static_cast<double>(now - lastTick_) /
                     static_cast<double>(SDL_GetPerformanceFrequency()));
        lastTick_ = now;
        const double wait = pace_.WaitSeconds();
        if (wait <= 0) {
            return true;
        }
        // The picture is captured once a frame, and only when there is time to spare: a frame
        // already due returns above undrawn, which lets a late replay catch up.
        if (!shown) {
            Show(engine);
            shown = true;
        }
        // A wait of half a second is slept in steps of 20 ms, so that keys and closing the window
        // are noticed promptly.
        SDL_Delay(static_cast<uint32_t>(std::clamp(wait * 1000.0, 1.0, 20.0)));
    }
}

bool ReplayViewer::TakeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            return false;
        }
        // Repeats from a held key are dropped, so one press counts once.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                return false;
            }
            pace_.Key(event.key.keysym.sym);
        }
    }
    return true;
}

void ReplayViewer::Show(eng::Engine& engine) {
    const eng::Image picture = engine.Service<eng::RenderSystem>().Capture();
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
        // RGBA bytes in memory, whatever the machine's byte order.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     picture.width, picture.height);
        textureWidth_ = picture.width;
        textureHeight_ = picture.height;
    }
    if (!texture_) {
        return;
    }
    // The row length is width times 4, one byte for each of the RGBA channels with no padding.
    SDL_UpdateTexture(texture_, nullptr, picture.rgba.data(), picture.width * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace rr
