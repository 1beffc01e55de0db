#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/interpolated.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

struct CameraPose {
    Vec3 position;
    Quat rotation;
};

CameraPose PoseOf(const Mat4& world) {
    glm::mat3 basis(glm::normalize(Vec3(world[0])), glm::normalize(Vec3(world[1])),
                    glm::normalize(Vec3(world[2])));
    return {Vec3(world[3]), glm::quat_cast(basis)};
}

}  // namespace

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
    engine_.RemoveHook(renderHook_);
    engine_.RemoveHook(stepHook_);
    Close();
}

bool RenderSystem::OpenWindow(const WindowOptions& options) {
    Close();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window_ = Window::Open(options);
    if (!window_) {
        return false;
    }
    window_->WatchLifecycle(engine_);
    return Attach(window_->Renderer());
}

bool RenderSystem::OpenHeadless(int width, int height) {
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
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    raster_.SetTarget(static_cast<uint32_t*>(surface_->pixels), width, height, surface_->pitch / 4);
    return Attach(renderer);
}

bool RenderSystem::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateView();
    return true;
}

void RenderSystem::Close() {
    if (!renderer_) {
        return;
    }
    AttachTextures(nullptr);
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

bool RenderSystem::PresentsInVsync() const {
    // SDL's software renderer reports vsync but presents at once.
    SDL_RendererInfo info{};
    return renderer_ && !IsSoftwareRenderer(renderer_) && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void RenderSystem::PumpEvents() {
    if (window_ && window_->PollEvents(engine_, view_)) {
        UpdateView();
    }
}

void RenderSystem::OutputSize(int& width, int& height) const {
    if (window_) {
        window_->OutputSize(width, height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

void RenderSystem::UpdateView() {
    int width = 0, height = 0;
    OutputSize(width, height);
    view_ = Letterbox(width, height);
    // SDL's software renderer blends geometry through a generic per-pixel path (p50 132 ms a frame in a
    // window under Xvfb): there the window shows the rasteriser's frame instead.
    if (window_ && IsSoftwareRenderer(renderer_)) {
        MakeWindowFrame();
    }
    // Only a renderer that draws the geometry itself reads textures; our rasteriser reads their pixels.
    AttachTextures(surface_ ? nullptr : renderer_);
    for (Camera* camera : cameras_) {
        camera->SetPixelSize(view_.width, view_.height);
    }
}

void RenderSystem::AttachTextures(SDL_Renderer* renderer) {
    if (texturesAttachedTo_ != renderer) {
        textures_.Attach(renderer);
        fonts_->Attach(renderer);
        texturesAttachedTo_ = renderer;
    }
}

bool RenderSystem::MakeWindowFrame() {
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

void RenderSystem::FreeWindowFrame() {
    frame_.Close();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    raster_.SetTarget(nullptr, 0, 0, 0);
}

Vec2 RenderSystem::ScreenToDesign(const Vec2& screen) const {
    float scale = DesignScale();
    return {screen.x / scale, (view_.height - screen.y) / scale};
}

Vec2 RenderSystem::DesignToScreen(const Vec2& design) const {
    float scale = DesignScale();
    return {design.x * scale, view_.height - design.y * scale};
}

Camera* RenderSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->GetNode().Tag() == "MainCamera") {
            return camera;
        }
    }
    return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::AddCamera(Camera& camera) {
    cameras_.push_back(&camera);
    if (renderer_) {
        camera.SetPixelSize(view_.width, view_.height);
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
    WorldItem item{sortingLayer,
                   orderInLayer,
                   sequence_++,
                   texture,
                   static_cast<uint32_t>(worldVertices_.size()),
                   static_cast<uint32_t>(vertexCount),
                   static_cast<uint32_t>(worldIndices_.size()),
                   static_cast<uint32_t>(indices.size())};
    worldItems_.push_back(item);
    worldIndices_.insert(worldIndices_.end(), indices.begin(), indices.end());
    worldVertices_.resize(worldVertices_.size() + vertexCount);
    return {worldVertices_.data() + item.firstVertex, item.vertexCount};
}

void RenderSystem::DrawWorld(std::span<const WorldVertex> vertices, std::span<const int> indices,
                             const Texture* texture, int sortingLayer, int orderInLayer) {
    auto out = AllocateWorld(static_cast<int>(vertices.size()), indices, texture, sortingLayer, orderInLayer);
    std::copy(vertices.begin(), vertices.end(), out.begin());
}

void RenderSystem::DrawDesign(std::span<const DesignVertex> vertices, std::span<const int> indices,
                              const Texture* texture) {
    if (designRuns_.empty() || designRuns_.back().texture != texture) {
        designRuns_.push_back({texture, static_cast<uint32_t>(designVertices_.size()), 0,
                               static_cast<uint32_t>(designIndices_.size()), 0});
    }
    DesignRun& run = designRuns_.back();
    int base = static_cast<int>(run.vertexCount);
    designVertices_.insert(designVertices_.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        designIndices_.push_back(base + index);
    }
    run.vertexCount += static_cast<uint32_t>(vertices.size());
    run.indexCount += static_cast<uint32_t>(indices.size());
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
    auto at = std::upper_bound(drawers_.begin(), drawers_.end(), order,
                               [](int o, const Drawer& drawer) { return o < drawer.order; });
    drawers_.insert(at, {id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveDesignDrawer(int id) {
    std::erase_if(drawers_, [id](const Drawer& drawer) { return drawer.id == id; });
}

// Text is laid out in a frame with y down and its origin at the anchor point, in the units of
// `style.size`; `emit` receives each glyph's rectangle and atlas uvs.
template <typename Emit>
void RenderSystem::LayoutText(std::string_view text, const TextStyle& style, float pixelsPerUnit,
                              Emit&& emit) {
    FontAtlas* atlas = fonts_->AtlasFor(style.weight, style.size * pixelsPerUnit);
    if (!atlas || text.empty()) {
        return;
    }
    const float scale = style.size / static_cast<float>(atlas->PixelSize());
    const float lineHeight = atlas->LineHeight() * scale;
    int lines = 1;
    for (char c : text) {
        lines += c == '\n';
    }
    auto lineWidth = [&](size_t from) {
        int pen = 0;
        char32_t previous = 0;
        for (size_t i = from; i < text.size();) {
            char32_t cp = NextCodePoint(text, i);
            if (cp == U'\n') {
                break;
            }
            pen += atlas->Kerning(previous, cp) + atlas->Get(cp).advance;
            previous = cp;
        }
        return pen * scale;
    };
    int column = 0, row = 0;
    switch (style.anchor) {
        case TextAnchor::UpperLeft:
            break;
        case TextAnchor::UpperCenter:
            column = 1;
            break;
        case TextAnchor::UpperRight:
            column = 2;
            break;
        case TextAnchor::MiddleLeft:
            row = 1;
            break;
        case TextAnchor::MiddleCenter:
            column = row = 1;
            break;
        case TextAnchor::MiddleRight:
            column = 2, row = 1;
            break;
        case TextAnchor::LowerLeft:
            row = 2;
            break;
        case TextAnchor::LowerCenter:
            column = 1, row = 2;
            break;
        case TextAnchor::LowerRight:
            column = 2, row = 2;
            break;
    }
    const float top = -lines * lineHeight * 0.5f * row;
    const float atlasWidth = static_cast<float>(atlas->AtlasTexture().Width());
    const float atlasHeight = static_cast<float>(atlas->AtlasTexture().Height());
    size_t lineStart = 0;
    for (int line = 0; line < lines; ++line) {
        float penX = -lineWidth(lineStart) * 0.5f * column;
        float lineTop = top + line * lineHeight;
        char32_t previous = 0;
        size_t i = lineStart;
        while (i < text.size()) {
            char32_t cp = NextCodePoint(text, i);
            if (cp == U'\n') {
                break;
            }
            penX += atlas->Kerning(previous, cp) * scale;
            previous = cp;
            const Glyph& glyph = atlas->Get(cp);
            if (glyph.present && glyph.width > 0) {
                float x0 = penX + glyph.offsetX * scale;
                float y0 = lineTop + glyph.offsetY * scale;
                emit(atlas->AtlasTexture(), Vec2(x0, y0),
                     Vec2(x0 + glyph.width * scale, y0 + glyph.height * scale),
                     Vec2(glyph.x / atlasWidth, glyph.y / atlasHeight),
                     Vec2((glyph.x + glyph.width) / atlasWidth, (glyph.y + glyph.height) / atlasHeight));
            }
            penX += glyph.advance * scale;
        }
        lineStart = i;
    }
}

Vec2 RenderSystem::MeasureText(std::string_view text, float size, FontWeight weight) {
    // Measured at the size the text would be drawn at in design space, so the figure matches the picture.
    FontAtlas* atlas = fonts_->AtlasFor(weight, size * (renderer_ ? DesignScale() : 1.0f));
    if (!atlas) {
        return {0, 0};
    }
    const float scale = size / static_cast<float>(atlas->PixelSize());
    int widest = 0, pen = 0, lines = 1;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        if (cp == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            previous = 0;
            ++lines;
            continue;
        }
        pen += atlas->Kerning(previous, cp) + atlas->Get(cp).advance;
        previous = cp;
    }
    widest = std::max(widest, pen);
    return {widest * scale, lines * atlas->LineHeight() * scale};
}

void RenderSystem::DrawDesignText(std::string_view text, const Vec2& position, const TextStyle& style) {
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    LayoutText(text, style, DesignScale(), [&](Texture& atlas, Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB) {
        DesignVertex corners[4] = {{position + a, style.color, uvA},
                                   {position + Vec2(b.x, a.y), style.color, {uvB.x, uvA.y}},
                                   {position + b, style.color, uvB},
                                   {position + Vec2(a.x, b.y), style.color, {uvA.x, uvB.y}}};
        DrawDesign(corners, kQuad, &atlas);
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
    if (depth <= camera->NearClip()) {
        return;
    }
    float tanHalf = std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
    float pixelsPerMetre = camera->PixelHeight() / (2.0f * depth * tanHalf);
    LayoutText(text, style, pixelsPerMetre, [&](Texture& atlas, Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB) {
        auto out = AllocateWorld(4, kQuad, &atlas, sortingLayer, orderInLayer);
        out[0] = {position + Vec3(a.x, -a.y, 0), style.color, uvA};
        out[1] = {position + Vec3(b.x, -a.y, 0), style.color, {uvB.x, uvA.y}};
        out[2] = {position + Vec3(b.x, -b.y, 0), style.color, uvB};
        out[3] = {position + Vec3(a.x, -b.y, 0), style.color, {uvA.x, uvB.y}};
    });
}

void RenderSystem::Render() {
    stats_ = {};
    if (renderer_) {
        Camera* camera = MainCamera();
        float alpha = engine_.GetTime().interpolation;
        for (const auto& root : engine_.Roots()) {
            CollectNode(*root, Mat4(1), alpha);
        }
        Clear();
        if (camera) {
            FlushWorld(*camera, alpha);
        }
        // Drawers may add glyphs to a texture the world's batches read.
        raster_.Flush();
        for (size_t i = 0; i < drawers_.size(); ++i) {
            drawers_[i].draw();
        }
        FlushDesign();
        raster_.Flush();
        if (window_) {
            if (!pendingScreenshot_.empty()) {
                WritePng(pendingScreenshot_, Capture());
                pendingScreenshot_.clear();
            }
            if (frame_.IsOpen()) {
                frame_.Show(*surface_);
            } else {
                SDL_RenderPresent(renderer_);
            }
        }
    }
    worldVertices_.clear();
    worldIndices_.clear();
    worldItems_.clear();
    designVertices_.clear();
    designIndices_.clear();
    designRuns_.clear();
    sequence_ = 0;
}

void RenderSystem::CollectNode(Node& node, const Mat4& parentMatrix, float alpha) {
    if (!node.ActiveSelf()) {
        return;
    }
    Mat4 world = parentMatrix * DrawLocalMatrix(node, alpha);
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
            renderer->Draw(*this, world);
        }
    }
    for (const auto& child : node.Children()) {
        CollectNode(*child, world, alpha);
    }
}

void RenderSystem::FlushWorld(const Camera& camera, float alpha) {
    const CameraPose pose = PoseOf(DrawWorldMatrix(camera.GetNode(), alpha));
    const Quat inverse = glm::inverse(pose.rotation);
    const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const float halfHeight = tanHalf;
    const float halfWidth = tanHalf * camera.Aspect();
    const float width = static_cast<float>(view_.width);
    const float height = static_cast<float>(view_.height);

    projected_.resize(worldVertices_.size());
    inFront_.resize(worldVertices_.size());
    for (size_t i = 0; i < worldVertices_.size(); ++i) {
        const WorldVertex& vertex = worldVertices_[i];
        Vec3 local = inverse * (vertex.position - pose.position);
        bool visible = local.z >= camera.NearClip() && local.z <= camera.FarClip();
        inFront_[i] = visible;
        float depth = visible ? local.z : 1.0f;
        float ndcX = local.x / (depth * halfWidth);
        float ndcY = local.y / (depth * halfHeight);
        SDL_Vertex& out = projected_[i];
        out.position = {view_.x + (ndcX + 1) * 0.5f * width, view_.y + (1 - ndcY) * 0.5f * height};
        out.color = ToSdl(vertex.color);
        out.tex_coord = {vertex.uv.x, vertex.uv.y};
    }

    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.sequence < b.sequence;
    });

    batchVertices_.clear();
    batchIndices_.clear();
    const Texture* batchTexture = nullptr;
    for (const WorldItem& item : worldItems_) {
        if (item.texture != batchTexture && !batchIndices_.empty()) {
            DrawBatch(batchTexture);
        }
        batchTexture = item.texture;
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), projected_.begin() + item.firstVertex,
                              projected_.begin() + item.firstVertex + item.vertexCount);
        const int* indices = worldIndices_.data() + item.firstIndex;
        for (uint32_t t = 0; t + 2 < item.indexCount; t += 3) {
            int a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a < 0 || b < 0 || c < 0 || static_cast<uint32_t>(std::max({a, b, c})) >= item.vertexCount) {
                continue;
            }
            if (!inFront_[item.firstVertex + a] || !inFront_[item.firstVertex + b] ||
                !inFront_[item.firstVertex + c]) {
                continue;
            }
            batchIndices_.push_back(base + a);
            batchIndices_.push_back(base + b);
            batchIndices_.push_back(base + c);
        }
    }
    if (!batchIndices_.empty()) {
        DrawBatch(batchTexture);
    }
}

void RenderSystem::FlushDesign() {
    const float scale = DesignScale();
    for (const DesignRun& run : designRuns_) {
        batchVertices_.clear();
        batchIndices_.clear();
        for (uint32_t i = 0; i < run.vertexCount; ++i) {
            const DesignVertex& vertex = designVertices_[run.firstVertex + i];
            batchVertices_.push_back(
                {{view_.x + vertex.position.x * scale, view_.y + vertex.position.y * scale},
                 ToSdl(vertex.color),
                 {vertex.uv.x, vertex.uv.y}});
        }
        for (uint32_t i = 0; i < run.indexCount; ++i) {
            int index = designIndices_[run.firstIndex + i];
            if (index >= 0 && static_cast<uint32_t>(index) < run.vertexCount) {
                batchIndices_.push_back(index);
            }
        }
        batchIndices_.resize(batchIndices_.size() / 3 * 3);
        if (!batchIndices_.empty()) {
            DrawBatch(run.texture);
        }
    }
}

void RenderSystem::Clear() {
    const SDL_Color clear = ToSdl(clearColor_);
    if (!surface_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_Rect view{view_.x, view_.y, view_.width, view_.height};
        SDL_RenderFillRect(renderer_, &view);
        return;
    }
    const bool covered =
        view_.x == 0 && view_.y == 0 && view_.width == surface_->w && view_.height == surface_->h;
    if (!covered || clear.a != 255) {
        raster_.FillRect(0, 0, surface_->w, surface_->h, 0, 0, 0, 255);
    }
    raster_.FillRect(view_.x, view_.y, view_.width, view_.height, clear.r, clear.g, clear.b, clear.a);
}

void RenderSystem::DrawBatch(const Texture* texture) {
    if (!surface_) {
        SDL_RenderGeometry(renderer_, texture ? texture->Handle() : nullptr, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    } else {
        RasterTexture pixels;
        if (texture) {
            pixels = {texture->Pixels().data(), texture->Width(), texture->Height()};
        }
        raster_.DrawTriangles(batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                              batchIndices_.data(), static_cast<int>(batchIndices_.size()),
                              texture ? &pixels : nullptr);
    }
    ++stats_.geometryCalls;
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
    batchVertices_.clear();
    batchIndices_.clear();
}

Image RenderSystem::Capture() const {
    Image image;
    if (!renderer_) {
        return image;
    }
    OutputSize(image.width, image.height);
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (surface_) {
        SDL_ConvertPixels(image.width, image.height, surface_->format->format, surface_->pixels,
                          surface_->pitch, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
        return image;
    }
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        Log::Error(std::string("render: cannot read the frame's pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::Error("render: no picture to write to " + path + ": nothing is open");
        return false;
    }
    if (window_) {
        pendingScreenshot_ = path;
        return true;
    }
    return WritePng(path, Capture());
}

}  // namespace eng
