/*
 * Lets callers measure from the rig whether or not one exists.
 */
#include "game/world/main_camera.h"

#include "engine/scene/node.h"

namespace rr {

const eng::Node& RigOf(const eng::Node& mainCamera) {
    return mainCamera.Parent() ? *mainCamera.Parent() : mainCamera;
}

}  // namespace rr
