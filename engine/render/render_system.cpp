/*
 * Gathers a frame's world and design shapes into two batches and draws them into the open target,
 * driven by an engine hook. Render walks the node tree, where renderers submit triangles, draws
 * the world batch through the main camera, then runs the design drawers and draws the design batch
 * on top. Both batches last a single frame. Cameras and interpolated nodes are held as plain
 * pointers, so they must be removed from the lists before they are destroyed. OnViewChanged and
 * AttachTextures keep cameras and textures in step with the target as it opens, resizes and
 * closes.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math/portable_math.h"
#include "engine/render/camera.h"
#include "engine/render/interpolated.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace eng {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), fonts_(std::make_unique<FontCache>()) {
    // A paused game is still drawn: what covers it (an advert card) changes.
    renderHook_ = engine_.AddHook(
        FramePhase::AfterLateUpdate, [this] { Render(); }, HookRuns::Always);
    stepHook_ = engine_.AddHook(FramePhase::BeforeFixedStep, [this] {
        for (Interpolated* node : interpolated_) {
            node->Snap();
        }
    });
}

RenderSystem::~RenderSystem() {
    // Both hooks capture this, so they go before anything they use is torn down.
    engine_.RemoveHook(renderHook_);
    engine_.RemoveHook(stepHook_);
    Close();
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
    Close();
    if (!target_.OpenWindow(options, engine_)) {
        return false;
    }
    OnViewChanged();
    return true;
}

bool RenderSystem::OpenHeadless(int width, int height) {
    Close();
    if (!target_.OpenHeadless(width, height)) {
        return false;
    }
    OnViewChanged();
    return true;
}

void RenderSystem::Close() {
    if (!target_.IsOpen()) {
        return;
    }
    // Textures let go of the renderer while it still exists; SDL destroys a renderer's textures
    // along with it.
    AttachTextures(nullptr);
    target_.Close();
}

void RenderSystem::PumpEvents() {
    if (target_.PumpEvents(engine_)) {
        OnViewChanged();
    }
}

void RenderSystem::OnViewChanged() {
    // Only a renderer that draws the geometry itself reads textures; our rasteriser reads their pixels.
    AttachTextures(target_.TextureReader());
    const ViewRect& view = target_.View();
    for (Camera* camera : cameras_) {
        camera->SetPixelSize(view.width, view.height);
    }
}

void RenderSystem::AttachTextures(SDL_Renderer* renderer) {
    // A resize arrives here with the same renderer, and the check spares the textures a needless
    // reattachment.
    if (texturesAttachedTo_ != renderer) {
        textures_.Attach(renderer);
        fonts_->Attach(renderer);
        texturesAttachedTo_ = renderer;
    }
}

Vec2 RenderSystem::ScreenToDesign(const Vec2& screen) const {
    float scale = DesignScale();
    // The y axis flips between the two spaces. In a 540 x 960 view the scale is 0.5, so screen
    // (270, 960), the middle of the top edge, becomes design (540, 0).
    return {screen.x / scale, (target_.View().height - screen.y) / scale};
}

Vec2 RenderSystem::DesignToScreen(const Vec2& design) const {
    float scale = DesignScale();
    return {design.x * scale, target_.View().height - design.y * scale};
}

Camera* RenderSystem::MainCamera() const {
    // The first camera tagged MainCamera wins, in the order they were added; with no such tag, the
    // first added is used.
    for (Camera* camera : cameras_) {
        if (camera->GetNode().Tag() == "MainCamera") {
            return camera;
        }
    }
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::AddCamera(Camera& camera) {
    cameras_.push_back(&camera);
    // A camera added before a target opens gets its size later, from OnViewChanged.
    if (target_.IsOpen()) {
        camera.SetPixelSize(target_.View().width, target_.View().height);
    }
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderSystem::AddInterpolated(Interpolated& node) {
    interpolated_.push_back(&node);
}

void RenderSystem::RemoveInterpolated(Interpolated& node) {
    std::erase(interpolated_, &node);
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        // Putting Default in front shifts the rest: {"Back", "Front"} becomes Default 0, Back 1,
        // Front 2. An index looked up before this call may therefore mean another layer
        // afterwards.
        names.insert(names.begin(), "Default");
    }
    sortingLayers_ = std::move(names);
}

int RenderSystem::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i) {
        if (sortingLayers_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::span<WorldVertex> RenderSystem::AllocateWorld(int vertexCount, std::span<const int> indices,
                                                   const Texture* texture, int sortingLayer,
                                                   int orderInLayer) {
    return world_.Allocate(vertexCount, indices, texture, sortingLayer, orderInLayer);
}

void RenderSystem::DrawWorld(std::span<const WorldVertex> vertices, std::span<const int> indices,
                             const Texture* texture, int sortingLayer, int orderInLayer) {
    auto out = AllocateWorld(static_cast<int>(vertices.size()), indices, texture, sortingLayer, orderInLayer);
    std::copy(vertices.begin(), vertices.end(), out.begin());
}

void RenderSystem::DrawDesign(std::span<const DesignVertex> vertices, std::span<const int> indices,
                              const Texture* texture) {
    design_.Add(vertices, indices, texture);
}

void RenderSystem::DrawDesignRect(const Vec2& topLeft, const Vec2& size, const Color& color) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    DesignVertex corners[4] = {{topLeft, color, {0, 0}},
                               {{topLeft.x + size.x, topLeft.y}, color, {1, 0}},
                               {topLeft + size, color, {1, 1}},
                               {{topLeft.x, topLeft.y + size.y}, color, {0, 1}}};
    DrawDesign(corners, kQuad);
}

int RenderSystem::AddDesignDrawer(int order, std::function<void()> draw) {
    int id = ++drawerIds_;
    // upper_bound lands after equal orders, which keeps them in registration order: with 0, 5, 5,
    // 9 present, a new 5 goes just before the 9.
    auto at = std::upper_bound(drawers_.begin(), drawers_.end(), order,
                               [](int o, const Drawer& drawer) { return o < drawer.order; });
    drawers_.insert(at, {id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveDesignDrawer(int id) {
    std::erase_if(drawers_, [id](const Drawer& drawer) { return drawer.id == id; });
}

FontAtlas* RenderSystem::AtlasFor(const TextStyle& style, float pixelsPerUnit) {
    // The atlas is chosen by size in pixels: style size 40 at 0.5 pixels per unit asks for 20.
    return fonts_->AtlasFor(style.weight, style.size * pixelsPerUnit);
}

Vec2 RenderSystem::MeasureText(std::string_view text, float size, FontWeight weight) {
    // Measured at the size the text would be drawn at in design space, so the figure matches the picture.
    FontAtlas* atlas = fonts_->AtlasFor(weight, size * (HasTarget() ? DesignScale() : 1.0f));
    return atlas ? TextExtent(text, size, *atlas) : Vec2(0, 0);
}

// Text is laid out around its anchor point (an empty box at the origin) and then moved to its position.
void RenderSystem::DrawDesignText(std::string_view text, const Vec2& position, const TextStyle& style) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    FontAtlas* atlas = AtlasFor(style, DesignScale());
    if (!atlas) {
        return;
    }
    Texture* texture = &atlas->AtlasTexture();
    LayOutGlyphs(text, style.size, style.anchor, Vec2(0, 0), Vec2(0, 0), *atlas, [&](const GlyphQuad& quad) {
        DesignVertex corners[4] = {
            {position + quad.a, style.color, quad.uvA},
            {position + Vec2(quad.b.x, quad.a.y), style.color, {quad.uvB.x, quad.uvA.y}},
            {position + quad.b, style.color, quad.uvB},
            {position + Vec2(quad.a.x, quad.b.y), style.color, {quad.uvA.x, quad.uvB.y}}};
        DrawDesign(corners, kQuad, texture);
    });
}

void RenderSystem::DrawWorldText(std::string_view text, const Vec3& position, const TextStyle& style,
                                 int sortingLayer, int orderInLayer) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    Camera* camera = MainCamera();
    if (!camera) {
        return;
    }
    float depth = camera->WorldToScreenPoint(position).z;
    // Text at or nearer than the near plane is dropped before the division by depth below.
    if (depth <= camera->NearClip()) {
        return;
    }
    float tanHalf = portable::Tan(glm::radians(camera->FieldOfView()) * 0.5f);
    // The view is 2 * depth * tan(half the field of view) metres high at this depth. With 90
    // degrees, depth 10 and 1000 pixels that is 20 metres, so 50 pixels per metre.
    float pixelsPerMetre = camera->PixelHeight() / (2.0f * depth * tanHalf);
    FontAtlas* atlas = AtlasFor(style, pixelsPerMetre);
    if (!atlas) {
        return;
    }
    Texture* texture = &atlas->AtlasTexture();
    LayOutGlyphs(text, style.size, style.anchor, Vec2(0, 0), Vec2(0, 0), *atlas, [&](const GlyphQuad& quad) {
        // The span is valid only until the next allocation, so all four corners are written before
        // the next glyph.
        auto out = AllocateWorld(4, kQuad, texture, sortingLayer, orderInLayer);
        // Glyph quads have y running down while the world's y runs up, hence the negated y.
        out[0] = {position + Vec3(quad.a.x, -quad.a.y, 0), style.color, quad.uvA};
        out[1] = {position + Vec3(quad.b.x, -quad.a.y, 0), style.color, {quad.uvB.x, quad.uvA.y}};
        out[2] = {position + Vec3(quad.b.x, -quad.b.y, 0), style.color, quad.uvB};
        out[3] = {position + Vec3(quad.a.x, -quad.b.y, 0), style.color, {quad.uvA.x, quad.uvB.y}};
    });
}

void RenderSystem::Render() {
    // Reset even with nothing open, so the statistics then read zero.
    target_.ResetStats();
    if (target_.IsOpen()) {
        Camera* camera = MainCamera();
        float alpha = engine_.GetTime().interpolation;
        for (const auto& root : engine_.Roots()) {
            // This only fills the world batch through the renderers' Draw; no pixels change until
            // world_.Draw.
            CollectNode(*root, Mat4(1), alpha);
        }
        target_.Clear(clearColor_);
        // Without a camera the collected world shapes are discarded below, but the design layer is
        // still drawn.
        if (camera) {
            world_.Draw(*camera, CameraDrawMatrix(*camera, alpha), target_);
        }
        // Drawers may add glyphs to a texture the world's batches read.
        target_.Finish();
        for (size_t i = 0; i < drawers_.size(); ++i) {
            drawers_[i].draw();
        }
        // Design shapes submitted before Render sit under those the drawers add, since both share
        // this batch.
        design_.Draw(DesignScale(), target_);
        // The rasteriser must be done before the picture is copied, shown, or read by a later
        // Capture.
        target_.Finish();
        if (target_.GetWindow()) {
            // The screenshot is read before Present because SDL leaves the back buffer's contents
            // undefined after presenting.
            screenshots_.WritePending(target_);
            target_.Present();
        }
    }
    world_.Clear();
    design_.Clear();
}

// Walks depth first, carrying each parent's matrix down. An inactive node hides its whole subtree,
// while a disabled component hides only itself.
void RenderSystem::CollectNode(Node& node, const Mat4& parentMatrix, float alpha) {
    if (!node.ActiveSelf()) {
        return;
    }
    Mat4 world = parentMatrix * DrawLocalMatrix(node, alpha);
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        // Renderer is a mixin rather than a component type, so the cast finds which components can
        // draw.
        if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
            renderer->Draw(*this, world);
        }
    }
    for (const auto& child : node.Children()) {
        CollectNode(*child, world, alpha);
    }
}

Image RenderSystem::Capture() const {
    return CaptureFrame(target_);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    return screenshots_.Request(target_, path);
}

}  // namespace eng
