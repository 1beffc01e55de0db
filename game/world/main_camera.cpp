#include "game/world/main_camera.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace rr {

const eng::Node* FindMainCameraNode(const eng::Engine& engine) {
    const eng::RenderSystem* render = engine.FindService<eng::RenderSystem>();
    const eng::Camera* camera = render ? render->MainCamera() : nullptr;
    return camera ? &camera->GetNode() : nullptr;
}

const eng::Node& RigOf(const eng::Node& mainCamera) {
    return mainCamera.Parent() ? *mainCamera.Parent() : mainCamera;
}

}  // namespace rr
