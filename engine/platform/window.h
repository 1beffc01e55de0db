#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/math.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Engine;

struct WindowOptions {
    std::string title = "Recoil Road";
    int width = 540;  // window size in screen points
    int height = 960;
    bool vsync = true;
    // The window system's class of the window (WM_CLASS, Wayland's app id); empty: SDL's default, the
    // executable's name. Docks tie a window to the launcher whose desktop entry has that id.
    std::string windowClass;
    // A PNG for the window's icon; empty or unreadable: the window system's default icon.
    std::filesystem::path iconFile;
};

// The letterboxed 9:16 area of the output, in output pixels from the output's top-left corner.
struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest 9:16 rectangle centred in an output of width x height pixels.
ViewRect Letterbox(int width, int height);

// Whether SDL's software renderer is the one drawing (as asked, or picked by SDL_RENDER_DRIVER).
bool IsSoftwareRenderer(SDL_Renderer* renderer);

// An SDL window, resizable and high-DPI aware, with its accelerated renderer.
class Window {
  public:
    // nullptr (after one log line) when there is no video device.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    // Handles every pending event: the pointer (mouse and touch alike, one path) goes to the engine's input
    // in view pixels with the origin bottom-left, presses and releases in the order they came; focus lost /
    // gained pauses / resumes the engine; closing quits. Returns true when the output size changed.
    bool PollEvents(Engine& engine, const ViewRect& view);

    // Pauses `engine` the moment the window is hidden or the application is about to be put in the
    // background or ended, without waiting for the next frame's events: a browser tab that is hidden draws
    // no more frames, and the pause must still save. Showing the window again resumes.
    void WatchLifecycle(Engine& engine);

    // The drawing area in pixels (more than the window's size in points on a high-DPI display).
    void OutputSize(int& width, int& height) const;
    // Output pixel position of a window point (differs on high-DPI displays).
    Vec2 WindowToOutput(float x, float y) const;

  private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    void PointerTo(Engine& engine, const ViewRect& view, const Vec2& output) const;
    static int OnLifecycleEvent(void* window, SDL_Event* event);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool fingerDown_ = false;
    int64_t primaryFinger_ = 0;
    Engine* watched_ = nullptr;
};

}  // namespace eng
