#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/platform/software_frame.h"
#include "engine/platform/window.h"
#include "engine/render/font_cache.h"
#include "engine/render/image.h"
#include "engine/render/raster_queue.h"
#include "engine/render/texture_registry.h"
#include "engine/scene/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace eng {

class Camera;
class Interpolated;
class Engine;
class Node;

// A vertex of a world-space shape: metres, projected through the main camera.
struct WorldVertex {
    Vec3 position{0, 0, 0};
    Color color;
    Vec2 uv{0, 0};
};

// A vertex of a design-space shape. Design space is the UI's: 1080 x 1920 units over the letterboxed view,
// origin at the TOP-LEFT corner, x to the right, y DOWN.
struct DesignVertex {
    Vec2 position{0, 0};
    Color color;
    Vec2 uv{0, 0};
};

// Where text sits relative to the point it is drawn at.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchors by the names scene files use ("UpperLeft" ... "LowerRight").
inline constexpr std::array<std::pair<const char*, TextAnchor>, 9> kTextAnchorNames{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

struct TextStyle {
    float size = 48;  // line height in the units of the space drawn in (design units or metres)
    Color color;
    TextAnchor anchor = TextAnchor::UpperLeft;
    FontWeight weight = FontWeight::Regular;
};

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
    bool HasTarget() const { return renderer_ != nullptr; }
    // Whether presenting a picture waits for the display's refresh.
    bool PresentsInVsync() const;
    // The window when the target is one, else nullptr.
    Window* GetWindow() const { return window_.get(); }
    // Feeds the window's events (pointer, focus, resize, close) to the engine; call before each Tick.
    // Does nothing headless.
    void PumpEvents();

    ViewRect View() const { return view_; }
    // View pixels per design unit.
    float DesignScale() const { return view_.width / kDesignWidth; }
    // Screen pixels (origin bottom-left) <-> design units (origin top-left).
    Vec2 ScreenToDesign(const Vec2& screen) const;
    Vec2 DesignToScreen(const Vec2& design) const;

    void SetClearColor(const Color& color) { clearColor_ = color; }
    const Color& ClearColor() const { return clearColor_; }

    // The camera the world is drawn through: the enabled camera on a node tagged "MainCamera", else the
    // first enabled camera; nullptr when there is none (the world is then not drawn).
    Camera* MainCamera() const;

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

    // Called by Camera and Interpolated.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddInterpolated(Interpolated& node);
    void RemoveInterpolated(Interpolated& node);

    // Per-frame statistics of the last Render().
    struct Stats {
        int geometryCalls = 0;
        int triangles = 0;
    };
    const Stats& LastStats() const { return stats_; }

  private:
    struct WorldItem {
        int layer;
        int order;
        uint32_t sequence;
        const Texture* texture;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct DesignRun {
        const Texture* texture;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct Drawer {
        int id;
        int order;
        std::function<void()> draw;
    };

    bool Attach(SDL_Renderer* renderer);
    void UpdateView();
    void AttachTextures(SDL_Renderer* renderer);
    bool MakeWindowFrame();
    void OutputSize(int& width, int& height) const;
    void FreeWindowFrame();
    void CollectNode(Node& node, const Mat4& parentMatrix, float alpha);
    void FlushWorld(const Camera& camera, float alpha);
    void FlushDesign();
    void DrawBatch(const Texture* texture);
    void Clear();
    template <typename Emit>
    void LayoutText(std::string_view text, const TextStyle& style, float pixelsPerUnit, Emit&& emit);

    Engine& engine_;
    int renderHook_ = -1;
    int stepHook_ = -1;
    std::unique_ptr<Window> window_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Renderer* texturesAttachedTo_ = nullptr;
    // Frames are drawn by our own rasteriser straight into the surface: SDL's software SDL_RenderGeometry
    // blends every pixel through a generic per-pixel path and took ~18 ms for a game-like frame at 540x960
    // where this takes a fraction of that (bench/game_frame_bench). A window on SDL's software renderer
    // shows the finished surface through `frame_` with one copy; a window on a GPU renderer has no
    // surface and draws with SDL_RenderGeometry (docs/performance.md compares them).
    RasterQueue raster_{RasterQueue::DefaultThreads()};
    SoftwareFrame frame_;
    ViewRect view_;
    Color clearColor_ = Color::Black();
    std::vector<Camera*> cameras_;
    std::vector<Interpolated*> interpolated_;
    std::vector<std::string> sortingLayers_{"Default"};
    TextureRegistry textures_;
    std::unique_ptr<FontCache> fonts_;
    std::vector<Drawer> drawers_;
    int drawerIds_ = 0;
    Stats stats_;
    std::string pendingScreenshot_;

    // Reused every frame, so a steady frame allocates nothing.
    std::vector<WorldVertex> worldVertices_;
    std::vector<int> worldIndices_;
    std::vector<WorldItem> worldItems_;
    uint32_t sequence_ = 0;
    std::vector<SDL_Vertex> projected_;
    std::vector<uint8_t> inFront_;
    std::vector<DesignVertex> designVertices_;
    std::vector<int> designIndices_;
    std::vector<DesignRun> designRuns_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace eng
