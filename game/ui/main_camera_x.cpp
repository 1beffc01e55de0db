#include "game/ui/main_camera_x.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

namespace rr {

float MainCameraX(eng::Engine& engine) {
    const eng::Camera* camera = engine.Service<eng::RenderSystem>().MainCamera();
    return camera ? camera->GetNode().Position().x : 0.0f;
}

}  // namespace rr
