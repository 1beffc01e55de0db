#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// An RGBA8 image kept in memory and, while a renderer is attached, on that renderer.
class Texture {
  public:
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    SDL_Texture* Handle() const { return handle_; }

    // Creates the renderer's copy (nullptr: drops it).
    void Attach(SDL_Renderer* renderer);
    // Copies a changed rectangle of Pixels() to the renderer's copy.
    void Upload(int x, int y, int width, int height);

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    SDL_Texture* handle_ = nullptr;
};

// Textures by name, for sprites that name theirs.
class TextureRegistry {
  public:
    // Adds or replaces the texture `name` from width x height RGBA8 pixels, rows from the top.
    Texture& Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
    const Texture* Find(std::string_view name) const;
    void Attach(SDL_Renderer* renderer);

  private:
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
