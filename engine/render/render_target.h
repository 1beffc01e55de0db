#pragma once

#include <SDL.h>

#include <memory>
#include <span>

#include "engine/core/color.h"
#include "engine/platform/software_frame.h"
#include "engine/platform/window.h"
#include "engine/render/raster_queue.h"
#include "engine/render/texture_registry.h"

namespace eng {

class Engine;

// What the GPU (or our rasteriser) was given in a frame.
struct DrawStats {
    int geometryCalls = 0;
    int triangles = 0;
};

// Channel values 0..1 as SDL's bytes.
SDL_Color ToSdlColor(const Color& color);

// Where a frame's triangles end up: a window, or an offscreen surface of SDL's software renderer.
//
// Triangles are drawn by our own rasteriser straight into a surface: SDL's software SDL_RenderGeometry
// blends every pixel through a generic per-pixel path, many times slower for a game-like frame
// (bench/game_frame_bench; figures in docs/performance.md). Headless the surface is the target; a window
// on SDL's software renderer draws into a surface of its own and shows it through `frame_` with one copy; a
// window on a GPU renderer has no surface and draws with SDL_RenderGeometry (docs/performance.md
// compares them).
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Opening one closes the previous. False (after one log line) when SDL cannot provide it. A window
    // tells `engine` of the application's lifecycle.
    bool OpenWindow(const WindowOptions& options, Engine& engine);
    bool OpenHeadless(int width, int height);
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }
    bool PresentsInVsync() const;
    Window* GetWindow() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The pixels our rasteriser draws into; nullptr on a GPU renderer.
    SDL_Surface* Surface() const { return surface_; }
    // The renderer that reads textures, or nullptr when our rasteriser reads their pixels instead.
    SDL_Renderer* TextureReader() const { return surface_ ? nullptr : renderer_; }
    // Feeds the window's events to the engine; true when the output size changed (the view follows).
    bool PumpEvents(Engine& engine);
    const ViewRect& View() const { return view_; }
    // The output's size in pixels.
    void OutputSize(int& width, int& height) const;

    // The output black and the view `color`.
    void Clear(const Color& color);
    // Triangles in output pixels; `indices` index `vertices` in threes.
    void Draw(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const Texture* texture);
    // Waits for what our rasteriser was given (a texture it reads may change after this).
    void Finish() { raster_.Flush(); }
    // A window: shows its picture.
    void Present();

    void ResetStats() { stats_ = {}; }
    const DrawStats& Stats() const { return stats_; }

  private:
    bool Attach(SDL_Renderer* renderer);
    void UpdateView();
    bool MakeWindowFrame();
    void FreeWindowFrame();

    std::unique_ptr<Window> window_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RasterQueue raster_{RasterQueue::DefaultThreads()};
    SoftwareFrame frame_;
    ViewRect view_;
    DrawStats stats_;
};

}  // namespace eng
