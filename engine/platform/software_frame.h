#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// How a window shows the frames the game draws itself with its own rasteriser (ARGB8888 pixels). On a
// desktop they go through a streaming texture of SDL's software renderer. In a browser page SDL's
// software framebuffer has only the page's CSS pixels (blurry on a high-density screen), so the frame has
// the canvas's own size in device pixels and is put straight onto the canvas.
class SoftwareFrame {
  public:
    SoftwareFrame() = default;
    ~SoftwareFrame() { Close(); }
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // The window's drawing area in pixels, for the renderer and for frames alike.
    static void OutputSize(SDL_Window* window, SDL_Renderer* renderer, int& width, int& height);

    // Ready to show frames of width x height; false (SDL_GetError says why) when the window cannot.
    bool Open(SDL_Renderer* renderer, int width, int height);
    void Close();
    bool IsOpen() const { return open_; }
    // Shows `frame` (of the opened size) and presents the window.
    void Show(const SDL_Surface& frame);

  private:
    SDL_Renderer* renderer_ = nullptr;
    [[maybe_unused]] SDL_Texture* texture_ = nullptr;  // a desktop's streaming texture
    bool open_ = false;
};

}  // namespace eng
