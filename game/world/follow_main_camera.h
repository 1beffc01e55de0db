#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// Keeps its node level with the main camera in x and y, at its own depth, and large enough to fill the
// view there: the sky stays behind the whole view wherever the rig goes and however wide the camera
// opens (its field of view grows as the rig climbs) or the window is. The node's sprite keeps its size
// while it covers the view, and is scaled up evenly when it would not.
class FollowMainCamera : public eng::Behaviour {
  public:
    // Room for the picture's interpolated camera, which may stand up to a step away from the stepped one.
    static constexpr float kCoverMargin = 1.05f;

    void Awake() override;
    void LateUpdate() override;

  private:
    float halfWidth_ = 0, halfHeight_ = 0;  // of the node's sprite, unscaled
};

}  // namespace rr
