/*
 * Builds a small scene from the tank's JSON and captures it without a window. The art is put under
 * a plain stand node next to a camera, both are instantiated into a local engine, and the scene is
 * rendered twice with just the clear colour changed. MatteFromBlackAndWhite then derives the
 * transparency from the two captures. A missing tank, a failed surface or node, or an empty
 * picture ends in no result.
 */
#include "tools/iconrender/tank_art.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/engine_loaders.h"
#include "engine/io/scene_document.h"
#include "engine/io/scene_loader.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "tools/iconrender/icon_image.h"

namespace rr {
namespace {

// The camera of the game's scenes stands 45 m in front of the plane of play; this field of view shows
// about 6 m across the portrait view, room for every tank.
constexpr float kCameraDistance = 45;
// At 45 m this spans 2 * 45 * tan(6.75 degrees), about 10.65 m in height, and 9/16 of that is
// about 6 m in width.
constexpr float kFieldOfView = 13.5f;

// Looks at direct children only and returns the first match. The pointer refers into `node`, so it
// lasts no longer than that JSON.
const nlohmann::json* ChildNamed(const nlohmann::json& node, const std::string& name) {
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            if (child.is_object() && child.value("name", "") == name) {
                return &child;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::optional<eng::Image> RenderTankArt(const std::string& tankFile, int width) {
    // The registry is global, so the loaders are registered on the first call and not again.
    static const bool registered = [] {
        eng::RegisterEngineLoaders(eng::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
    auto document = std::make_shared<const eng::SceneDocument>(eng::SceneDocument::Load(tankFile));
    const eng::SourcedJson* tank = nullptr;
    for (const eng::SourcedJson& object : document->Objects()) {
        if (object.json.value("name", "") == "Tank") {
            tank = &object;
        }
    }
    const nlohmann::json* art = tank ? ChildNamed(tank->json, "Tank1") : nullptr;
    if (!art) {
        eng::Log::Error("iconrender: " + tankFile + " has no \"Tank\" object with a \"Tank1\" child");
        return std::nullopt;
    }
    // The stand takes over only the tank's rotation. Its position, components and other children
    // are left out, so the art is alone in the picture and near the origin, where the camera
    // points.
    nlohmann::json stand = {{"name", "Icon"}, {"children", nlohmann::json::array({*art})}};
    if (const auto rotation = tank->json.find("rotation"); rotation != tank->json.end()) {
        stand["rotation"] = *rotation;
    }
    const nlohmann::json camera = {{"name", "Camera"},
                                   {"tag", "MainCamera"},
                                   {"position", {0, 0, -kCameraDistance}},
                                   {"components", {{{"type", "Camera"}, {"fieldOfView", kFieldOfView}}}}};

    eng::Engine engine;
    auto& render = engine.Service<eng::RenderSystem>();
    // A multiple of 9 pixels wide, so the 9:16 view covers the whole surface.
    const int columns = (width + 8) / 9;
    if (!render.OpenHeadless(columns * 9, columns * 16)) {
        return std::nullopt;
    }
    const eng::SceneLoader loader;
    // The const view of `stand` gives both pointers the same type, which the braced list needs.
    for (const nlohmann::json* description : {&std::as_const(stand), &camera}) {
        auto node = loader.Instantiate(*description, tankFile, tank->path, document, &engine);
        if (!node) {
            return std::nullopt;
        }
        engine.AddRoot(std::move(node));
    }
    render.SetClearColor(eng::Color::Black());
    render.Render();
    // This capture must be taken before the second render; nothing but the background may differ
    // between the two, or the difference would be read as transparency.
    const eng::Image overBlack = render.Capture();
    render.SetClearColor(eng::Color::White());
    render.Render();
    const eng::Image matte = MatteFromBlackAndWhite(overBlack, render.Capture());
    // Callers can rely on a returned image having visible bounds; the icon tool dereferences them
    // unchecked.
    if (!VisibleBounds(matte)) {
        eng::Log::Error("iconrender: the tank art of " + tankFile + " draws nothing");
        return std::nullopt;
    }
    return matte;
}

}  // namespace rr
