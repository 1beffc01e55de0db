/*
 * Reads a frame back as RGBA bytes and writes it as a PNG, keeping the outcome of the last attempt
 * and a count of failures. An offscreen target is written at once, while a window's path waits for
 * WritePending, which Render calls once the next picture is drawn.
 */
#include "engine/render/screenshot.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/render_target.h"

namespace eng {

Image CaptureFrame(const RenderTarget& target) {
    Image image;
    SDL_Renderer* renderer = target.Renderer();
    if (!renderer) {
        return image;
    }
    target.OutputSize(image.width, image.height);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (const SDL_Surface* surface = target.Surface()) {
        SDL_ConvertPixels(image.width, image.height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
        return image;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) !=
        0) {
        Log::Error(std::string("render: cannot read the frame's pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

void Screenshots::Count(bool written) {
    lastWritten_ = written;
    failures_ += written ? 0 : 1;
}

bool Screenshots::Request(const RenderTarget& target, const std::string& path) {
    lastWritten_ = false;
    if (!target.IsOpen()) {
        Log::Error("render: no picture to write to " + path + ": nothing is open");
        Count(false);
        return false;
    }
    if (target.GetWindow()) {
        // One path is held, so a second request before the next frame replaces the first. True
        // here means accepted; lastWritten_ stays false until the file is written.
        pending_ = path;
        return true;
    }
    Count(WritePng(path, CaptureFrame(target)));
    return lastWritten_;
}

void Screenshots::WritePending(const RenderTarget& target) {
    if (!pending_.empty()) {
        Count(WritePng(pending_, CaptureFrame(target)));
        pending_.clear();
    }
}

}  // namespace eng
