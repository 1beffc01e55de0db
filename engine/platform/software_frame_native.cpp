/*
 * Carries frames drawn on the CPU to the window: each one is copied into a single streaming
 * texture, stretched over the whole output and presented. Show draws through the texture that Open
 * made, so a successful Open must come first.
 */
#include <SDL.h>

#include "engine/platform/software_frame.h"

namespace eng {

void SoftwareFrame::OutputSize(SDL_Window*, SDL_Renderer* renderer, int& width, int& height) {
    SDL_GetRendererOutputSize(renderer, &width, &height);
}

bool SoftwareFrame::Open(SDL_Renderer* renderer, int width, int height) {
    Close();
    texture_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    renderer_ = renderer;
    open_ = texture_ != nullptr;
    return open_;
}

void SoftwareFrame::Close() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    open_ = false;
}

void SoftwareFrame::Show(const SDL_Surface& frame) {
    // No conversion takes place here, so the surface must hold ARGB8888 pixels at the size given
    // to Open.
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
