#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"

namespace rr {

// A spinner that steps round its own forward axis: `fAngle` degrees every `fTime` seconds, the first step
// on the scene's first frame.
class LoadRotate : public eng::Behaviour {
  public:
    float fTime = 0.3f;
    float fAngle = -45.0f;
    static std::span<const eng::SceneField<LoadRotate>> SceneFields();

    LoadRotate();
    void Start() override;
    void OnDestroy() override;

    void RotateStart();
};

}  // namespace rr
