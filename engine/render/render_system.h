#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/platform/window.h"
#include "engine/render/design_batch.h"
#include "engine/render/font_cache.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/screenshot.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_registry.h"
#include "engine/render/world_batch.h"
#include "engine/scene/math.h"

namespace eng {

class Camera;
class Interpolated;
class Engine;
class Node;

// Draws the live scene and whatever other modules submit, into a window or an offscreen surface.
//
// Each frame's picture is drawn by Render(), which the service calls itself in the engine's
// AfterLateUpdate phase (so after every LateUpdate), paused frames included; with no target open a frame
// draws nothing and drops what was submitted. Order of a frame's picture:
//   clear -> world (renderer components of active nodes and DrawWorld submissions, sorted by sorting
//   layer, then order in layer, then submission order) -> design drawers (by order) and DrawDesign
//   submissions (in submission order) -> present (window) / keep in the surface (headless).
// Consecutive shapes with the same texture go to the GPU in one geometry call.
//
// Screen space (Camera, Input) is pixels of the view, origin BOTTOM-LEFT, y up.
class RenderSystem {
  public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Targets. Opening one closes the previous. False (after one log line) when SDL cannot provide it.
    bool OpenWindow(const WindowOptions& options);
    // SDL's software renderer on an offscreen surface of width x height pixels; needs no display.
    bool OpenHeadless(int width, int height);
    void Close();
    bool HasTarget() const { return target_.IsOpen(); }
    // Whether presenting a picture waits for the display's refresh.
    bool PresentsInVsync() const { return target_.PresentsInVsync(); }
    // The window when the target is one, else nullptr.
    Window* GetWindow() const { return target_.GetWindow(); }
    // Feeds the window's events (pointer, focus, resize, close) to the engine; call before each Tick.
    // Does nothing headless.
    void PumpEvents();

    ViewRect View() const { return target_.View(); }
    // View pixels per design unit.
    float DesignScale() const { return target_.View().width / kDesignWidth; }
    // Screen pixels (origin bottom-left) <-> design units (origin top-left).
    Vec2 ScreenToDesign(const Vec2& screen) const;
    Vec2 DesignToScreen(const Vec2& design) const;

    void SetClearColor(const Color& color) { clearColor_ = color; }
    const Color& ClearColor() const { return clearColor_; }

    // Sorting layers by name, back to front. "Default" is always present (first unless listed).
    void SetSortingLayers(std::vector<std::string> names);
    // Index of a layer, or -1 when unknown.
    int SortingLayerIndex(std::string_view name) const;

    TextureRegistry& Textures() { return textures_; }
    FontCache& Fonts() { return *fonts_; }

    // World-space triangles for this frame's picture; `indices` index `vertices` in threes.
    void DrawWorld(std::span<const WorldVertex> vertices, std::span<const int> indices,
                   const Texture* texture, int sortingLayer = 0, int orderInLayer = 0);
    // Same, for callers that fill the vertices in place: returns `vertexCount` vertices to write, valid until
    // the next call.
    std::span<WorldVertex> AllocateWorld(int vertexCount, std::span<const int> indices,
                                         const Texture* texture, int sortingLayer = 0, int orderInLayer = 0);
    // World-space text in the plane z = position.z, facing the camera, `style.size` metres high per line.
    void DrawWorldText(std::string_view text, const Vec3& position, const TextStyle& style,
                       int sortingLayer = 0, int orderInLayer = 0);

    // Design-space triangles, drawn over the world in submission order.
    void DrawDesign(std::span<const DesignVertex> vertices, std::span<const int> indices,
                    const Texture* texture = nullptr);
    void DrawDesignRect(const Vec2& topLeft, const Vec2& size, const Color& color);
    void DrawDesignText(std::string_view text, const Vec2& position, const TextStyle& style);
    // Width and height of `text` at `style.size` (lines separated by '\n'), in the units of that size.
    Vec2 MeasureText(std::string_view text, float size, FontWeight weight = FontWeight::Regular);

    // Drawers run inside Render() after the world, lowest order first (equal orders by registration), and
    // may call the DrawDesign functions. Returns an id for RemoveDesignDrawer.
    int AddDesignDrawer(int order, std::function<void()> draw);
    void RemoveDesignDrawer(int id);

    // Draws one frame now (the AfterLateUpdate hook calls this).
    void Render();

    // The last frame's pixels of the whole output.
    Image Capture() const;
    // Writes the last frame as a PNG; false after one log line on failure. With a window the picture is
    // taken from the next frame, before it is shown.
    bool SaveScreenshot(const std::string& path);
    // Whether the last screenshot asked for is in its file; how many could not be written.
    bool LastScreenshotWritten() const { return screenshots_.LastWritten(); }
    int ScreenshotFailures() const { return screenshots_.Failures(); }

    // Called by Camera and Interpolated.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddInterpolated(Interpolated& node);
    void RemoveInterpolated(Interpolated& node);

    // Per-frame statistics of the last Render().
    using Stats = DrawStats;
    const Stats& LastStats() const { return target_.Stats(); }

  private:
    friend Camera* FindMainCamera(const Engine& engine);

    struct Drawer {
        int id;
        int order;
        std::function<void()> draw;
    };

    // The camera of FindMainCamera (nullptr: the world is not drawn).
    Camera* MainCamera() const;
    // The view changed: cameras, and what reads the textures, follow it.
    void OnViewChanged();
    void AttachTextures(SDL_Renderer* renderer);
    void CollectNode(Node& node, const Mat4& parentMatrix, float alpha);
    // The atlas to draw `style`'s text from at `pixelsPerUnit`, nullptr when the font is unavailable.
    FontAtlas* AtlasFor(const TextStyle& style, float pixelsPerUnit);

    Engine& engine_;
    int renderHook_ = -1;
    int stepHook_ = -1;
    RenderTarget target_;
    SDL_Renderer* texturesAttachedTo_ = nullptr;
    Color clearColor_ = Color::Black();
    std::vector<Camera*> cameras_;
    std::vector<Interpolated*> interpolated_;
    std::vector<std::string> sortingLayers_{"Default"};
    TextureRegistry textures_;
    std::unique_ptr<FontCache> fonts_;
    std::vector<Drawer> drawers_;
    int drawerIds_ = 0;
    WorldBatch world_;
    DesignBatch design_;
    Screenshots screenshots_;
};

}  // namespace eng
