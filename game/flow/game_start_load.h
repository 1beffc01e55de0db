#pragma once

#include "engine/scene/behaviour.h"

namespace rr {

// The launch scene's one job: load "Play" without stalling the frames, replacing the launch scene.
class GameStartLoad : public eng::Behaviour {
  public:
    void Start() override;
};

}  // namespace rr
