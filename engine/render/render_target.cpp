/*
 * Owns the place a frame is drawn to, a window or an offscreen surface, and hides which of two
 * paths fills it. When surface_ is set, the rasteriser writes straight into its pixels; otherwise
 * the calls go to SDL's renderer. Headless targets take the first path, and so do windows whose
 * SDL renderer is a software one, unless their frame cannot be made. Opening goes through Attach,
 * which stores the renderer and computes the view; Close undoes this in dependency order.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 2.0 gives 255 instead of
// overflowing the byte.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SDL_Color ToSdlColor(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

RenderTarget::~RenderTarget() {
    Close();
}

bool RenderTarget::OpenWindow(const WindowOptions& options, Engine& engine) {
    Close();
    // SDL reads this hint when a renderer is created, so it has to be set before the window is
    // opened.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window_ = Window::Open(options);
    if (!window_) {
        return false;
    }
    window_->WatchLifecycle(engine);
    return Attach(window_->Renderer());
}

bool RenderTarget::OpenHeadless(int width, int height) {
    Close();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("render: cannot make a ") + std::to_string(width) + "x" +
                   std::to_string(height) + " offscreen surface: " + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        Log::Error(std::string("render: no software renderer: ") + SDL_GetError());
        // Freed by hand because renderer_ is not set yet, and Close returns early without it.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    // SDL gives the pitch in bytes and the rasteriser counts 4-byte pixels, so a pitch of 400
    // becomes a stride of 100. The stride is passed apart from the width because rows may be
    // padded.
    raster_.SetTarget(static_cast<uint32_t*>(surface_->pixels), width, height, surface_->pitch / 4);
    return Attach(renderer);
}

// The renderer is stored first, since UpdateView asks it for the output size.
bool RenderTarget::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateView();
    return true;
}

// A set renderer_ is what marks the target as open, so closing twice is harmless. The window's
// frame goes before the window that owns its renderer; headless, the renderer goes before the
// surface it draws on. The rasteriser is cleared so that it keeps no pointer to freed pixels.
void RenderTarget::Close() {
    if (!renderer_) {
        return;
    }
    if (window_) {
        FreeWindowFrame();
        window_.reset();  // owns its renderer
    } else {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        raster_.SetTarget(nullptr, 0, 0, 0);
    }
    renderer_ = nullptr;
    view_ = {};
}

bool RenderTarget::PresentsInVsync() const {
    // SDL's software renderer reports vsync but presents at once.
    SDL_RendererInfo info{};
    return renderer_ && !IsSoftwareRenderer(renderer_) && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool RenderTarget::PumpEvents(Engine& engine) {
    if (window_ && window_->PollEvents(engine, view_)) {
        UpdateView();
        return true;
    }
    return false;
}

void RenderTarget::OutputSize(int& width, int& height) const {
    if (window_) {
        window_->OutputSize(width, height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

void RenderTarget::UpdateView() {
    int width = 0, height = 0;
    OutputSize(width, height);
    view_ = Letterbox(width, height);
    // SDL's software renderer blends geometry through a generic per-pixel path, far too slow for a frame
    // (docs/performance.md): there the window shows the rasteriser's frame instead.
    if (window_ && IsSoftwareRenderer(renderer_)) {
        // The result is not needed: on failure surface_ stays null, and Clear and Draw then go
        // through SDL.
        MakeWindowFrame();
    }
}

bool RenderTarget::MakeWindowFrame() {
    // The old frame is dropped even if no new one can be made, because its size may no longer
    // match the output.
    FreeWindowFrame();
    int width = 0, height = 0;
    OutputSize(width, height);
    if (width <= 0 || height <= 0) {
        return false;  // minimised: nothing to draw into until the next resize
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_ || !frame_.Open(renderer_, width, height)) {
        Log::Error("render: no " + std::to_string(width) + "x" + std::to_string(height) +
                   " frame of its own for the window, SDL draws it instead: " + SDL_GetError());
        FreeWindowFrame();
        return false;
    }
    raster_.SetTarget(static_cast<uint32_t*>(surface_->pixels), width, height, surface_->pitch / 4);
    return true;
}

void RenderTarget::FreeWindowFrame() {
    frame_.Close();
    // SDL accepts a null surface here, so this also works when no frame was made.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    raster_.SetTarget(nullptr, 0, 0, 0);
}

void RenderTarget::Clear(const Color& color) {
    const SDL_Color clear = ToSdlColor(color);
    if (!surface_) {
        // The whole output is painted black first, then the view in the clear colour, which leaves
        // black bars around a smaller view.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_Rect view{view_.x, view_.y, view_.width, view_.height};
        SDL_RenderFillRect(renderer_, &view);
        return;
    }
    const bool covered =
        view_.x == 0 && view_.y == 0 && view_.width == surface_->w && view_.height == surface_->h;
    // The black fill is skipped when an opaque view covers the surface, as every pixel is
    // overwritten anyway. A 600 pixel wide view in an 800 pixel surface needs it for the bars, and
    // a translucent colour needs it as the ground to blend with.
    if (!covered || clear.a != 255) {
        raster_.FillRect(0, 0, surface_->w, surface_->h, 0, 0, 0, 255);
    }
    raster_.FillRect(view_.x, view_.y, view_.width, view_.height, clear.r, clear.g, clear.b, clear.a);
}

void RenderTarget::Draw(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                        const Texture* texture) {
    if (!surface_) {
        SDL_RenderGeometry(renderer_, texture ? texture->Handle() : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    } else {
        RasterTexture pixels;
        if (texture) {
            // Points at the texture's own pixels without copying them, so they only have to stay
            // put during this call.
            pixels = {texture->Pixels().data(), texture->Width(), texture->Height()};
        }
        raster_.DrawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()), texture ? &pixels : nullptr);
    }
    ++stats_.geometryCalls;
    // Three indices make a triangle, so a quad with 6 indices counts as 2.
    stats_.triangles += static_cast<int>(indices.size() / 3);
}

void RenderTarget::Present() {
    // The frame is open only for a window drawn by the rasteriser, whose finished surface has to
    // be handed over to be seen.
    if (frame_.IsOpen()) {
        frame_.Show(*surface_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

}  // namespace eng
