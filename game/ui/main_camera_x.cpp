/*
 * Reads the main camera's scene x and lets WorldX turn it into the distance runs are measured by.
 */
#include "game/ui/main_camera_x.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/world/world_origin.h"

namespace rr {

double MainCameraX(eng::Engine& engine) {
    const eng::Camera* camera = eng::FindMainCamera(engine);
    return camera ? WorldX(engine, camera->GetNode().Position().x) : 0.0;
}

}  // namespace rr
