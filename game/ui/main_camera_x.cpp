/*
 * Finds the main camera anew on each call, so no camera pointer is kept between calls.
 */
#include "game/ui/main_camera_x.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"

namespace rr {

float MainCameraX(eng::Engine& engine) {
    const eng::Camera* camera = eng::FindMainCamera(engine);
    return camera ? camera->GetNode().Position().x : 0.0f;
}

}  // namespace rr
