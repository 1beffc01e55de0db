#pragma once

#include "engine/scene/component.h"

namespace eng {

// Marks the node 3D sounds are heard from (usually the camera). The last one enabled wins.
class AudioListener : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
