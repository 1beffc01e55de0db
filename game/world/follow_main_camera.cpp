#include "game/world/follow_main_camera.h"

#include "engine/scene/engine.h"
#include "game/world/main_camera.h"

namespace rr {

void FollowMainCamera::LateUpdate() {
    if (const eng::Node* camera = FindMainCameraNode(*GetEngine())) {
        const eng::Vec3 view = camera->Position();
        eng::Node& node = GetNode();
        node.SetPosition(eng::Vec3(view.x, view.y, node.Position().z));
    }
}

}  // namespace rr
