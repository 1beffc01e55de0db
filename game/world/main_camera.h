#pragma once

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace rr {

// The node of the camera the world is drawn through, or nullptr when there is none.
const eng::Node* FindMainCameraNode(const eng::Engine& engine);
// The follow-camera rig: the main camera's parent (the camera itself when it stands alone).
const eng::Node& RigOf(const eng::Node& mainCamera);

}  // namespace rr
