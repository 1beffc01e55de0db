#pragma once

namespace eng {
class Node;
}  // namespace eng

namespace rr {

// The follow-camera rig: the main camera's parent (the camera itself when it stands alone).
const eng::Node& RigOf(const eng::Node& mainCamera);

}  // namespace rr
