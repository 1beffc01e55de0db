#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/gpu.h"
#include "engine/platform/software_frame.h"
#include "engine/render/image.h"
#include "engine/scene/engine.h"

namespace eng {

ViewRect Letterbox(int width, int height) {
    // 9:16: as wide as fits, unless the output is too narrow for its height.
    int viewHeight = std::min(height, width * 16 / 9);
    int viewWidth = std::min(width, viewHeight * 9 / 16);
    return {(width - viewWidth) / 2, (height - viewHeight) / 2, viewWidth, viewHeight};
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

namespace {

// Whether an OpenGL renderer runs on one of Mesa's CPU drivers (a machine without a GPU, or Xvfb). Our
// own rasteriser draws the game's frames faster than those, and SDL's software renderer hands them to the
// window without going through GL.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) {
        return false;
    }
    for (const char* cpuDriver : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, cpuDriver)) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window, Uint32 acceleratedFlags) {
    if (MayHaveGpu()) {
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, acceleratedFlags);
        if (!renderer || !DrawsOnTheCpu(renderer)) {
            return renderer;
        }
        SDL_DestroyRenderer(renderer);
    }
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
        if (IsSoftwareRenderer(renderer)) {
            Log::Info("window: no GPU to draw with; the game draws its own frames");
        }
        return renderer;
    }
    // The software renderer needs the window system's framebuffer, which not every one offers.
    return SDL_CreateRenderer(window, -1, acceleratedFlags);
}

// SDL reads the class from its environment as its video starts; a class set by the user stands.
void SetWindowClass(const std::string& windowClass) {
    if (!windowClass.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
    }
}

void SetWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    if (file.empty()) {
        return;
    }
    std::optional<Image> icon = ReadPng(file.string());
    if (!icon) {
        Log::Warning("window: the icon " + file.string() + " cannot be read");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height,
                                                              32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    SetWindowClass(options.windowClass);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: no video device: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SetWindowIcon(window, options.iconFile);
    // SDL's software renderer presents through the window system's own framebuffer (X11 shared memory)
    // rather than through a GL texture, unless the environment says otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* renderer =
        CreateRenderer(window, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) {
        Log::Error(std::string("window: no renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    if (watched_) {
        SDL_DelEventWatch(&Window::OnLifecycleEvent, this);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::WatchLifecycle(Engine& engine) {
    if (!watched_) {
        SDL_AddEventWatch(&Window::OnLifecycleEvent, this);
    }
    watched_ = &engine;
}

int Window::OnLifecycleEvent(void* window, SDL_Event* event) {
    Engine& engine = *static_cast<Window*>(window)->watched_;
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            engine.SetPaused(true);
            break;
        case SDL_WINDOWEVENT:
            if (event->window.event == SDL_WINDOWEVENT_HIDDEN) {
                engine.SetPaused(true);
            } else if (event->window.event == SDL_WINDOWEVENT_SHOWN) {
                engine.SetPaused(false);
            }
            break;
        default:
            break;
    }
    return 1;
}

void Window::OutputSize(int& width, int& height) const {
    SoftwareFrame::OutputSize(window_, renderer_, width, height);
}

Vec2 Window::WindowToOutput(float x, float y) const {
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    OutputSize(outputWidth, outputHeight);
    return {x * outputWidth / std::max(windowWidth, 1), y * outputHeight / std::max(windowHeight, 1)};
}

void Window::PointerTo(Engine& engine, const ViewRect& view, const Vec2& output) const {
    engine.GetInput().SetPointerPosition({output.x - view.x, view.height - (output.y - view.y)});
}

bool Window::PollEvents(Engine& engine, const ViewRect& view) {
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_KEYDOWN:
                // Escape, or the Android back key, leaves the game like closing the window.
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    engine.Quit();
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    engine.SetPaused(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    engine.SetPaused(false);
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    resized = true;
                }
                break;
            // Touches also arrive as synthesised mouse events; those are skipped so a tap counts once.
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    PointerTo(engine, view, WindowToOutput(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    PointerTo(engine, view, WindowToOutput(event.button.x, event.button.y));
                    event.type == SDL_MOUSEBUTTONDOWN ? engine.GetInput().Press()
                                                      : engine.GetInput().Release();
                }
                break;
            // The primary pointer is the finger that touched first while none was down; other fingers
            // are ignored until it lifts. Its presses and releases join the mouse's in arrival order.
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                    fingerDown_ = true;
                    primaryFinger_ = event.tfinger.fingerId;
                } else if (!fingerDown_ || event.tfinger.fingerId != primaryFinger_ ||
                           event.type == SDL_FINGERDOWN) {
                    break;
                }
                int outputWidth = 1, outputHeight = 1;
                OutputSize(outputWidth, outputHeight);
                PointerTo(engine, view, {event.tfinger.x * outputWidth, event.tfinger.y * outputHeight});
                if (event.type == SDL_FINGERDOWN) {
                    engine.GetInput().Press();
                } else if (event.type == SDL_FINGERUP) {
                    fingerDown_ = false;
                    engine.GetInput().Release();
                }
                break;
            }
            default:
                break;
        }
    }
    return resized;
}

}  // namespace eng
