/*
 * Keeps each image's pixels in memory as the master copy and mirrors them in an SDL texture while
 * a renderer is attached. The registry remembers the renderer, so a texture added later gets its
 * copy at once, and attaching another rebuilds the copies from memory. SDL frees a renderer's
 * textures along with it, so detach before destroying the renderer, or the handles dangle.
 */
#include "engine/render/texture_registry.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
    // Pads with zeros or cuts to exactly four bytes per pixel (2 x 2 needs 16), so a full upload
    // stays inside the buffer.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
}

Texture::~Texture() {
    Attach(nullptr);
}

void Texture::Attach(SDL_Renderer* renderer) {
    if (handle_) {
        SDL_DestroyTexture(handle_);
        handle_ = nullptr;
    }
    if (!renderer) {
        return;
    }
    handle_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!handle_) {
        Log::Error("render: cannot make the texture \"" + name_ + "\": " + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
    Upload(0, 0, width_, height_);
}

void Texture::Upload(int x, int y, int width, int height) {
    if (!handle_) {
        return;
    }
    SDL_Rect rect{x, y, width, height};
    // The source starts at the rectangle's first pixel: with width_ 4, x 1 and y 2 that is byte (2
    // * 4 + 1) * 4 = 36. The pitch remains that of a whole image row.
    SDL_UpdateTexture(handle_, &rect, pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4, width_ * 4);
}

Texture& TextureRegistry::Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_unique<Texture>(name, width, height, std::move(rgba));
    texture->Attach(renderer_);
    auto& slot = textures_[name];
    // Replacing a name destroys its old Texture, so pointers and references to that one from
    // earlier Add or Find calls become invalid.
    slot = std::move(texture);
    return *slot;
}

const Texture* TextureRegistry::Find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureRegistry::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    for (auto& [name, texture] : textures_) {
        texture->Attach(renderer);
    }
}

}  // namespace eng
