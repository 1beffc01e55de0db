#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// Keeps its node level with the main camera in x and y, at its own depth: the sky stays behind the view
// wherever the rig goes.
class FollowMainCamera : public eng::Behaviour {
  public:
    void LateUpdate() override;
};

}  // namespace rr
