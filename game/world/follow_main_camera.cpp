/*
 * Copies the main camera's x and y onto its own node, and leaves the node where it is without a
 * main camera.
 */
#include "game/world/follow_main_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/engine.h"

namespace rr {

void FollowMainCamera::LateUpdate() {
    if (const eng::Camera* camera = eng::FindMainCamera(*GetEngine())) {
        const eng::Vec3 view = camera->GetNode().Position();
        eng::Node& node = GetNode();
        node.SetPosition(eng::Vec3(view.x, view.y, node.Position().z));
    }
}

}  // namespace rr
