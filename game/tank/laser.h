#pragma once

#include <array>

#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"

namespace eng {
class LineRenderer;
}

namespace rr {

// The aim line: a two-point line from this object to transEndPos, stretched again after every frame's
// updates so it follows both ends.
class Laser : public eng::Behaviour {
  public:
    eng::LineRenderer* line = nullptr;
    eng::Node* transEndPos = nullptr;
    std::array<eng::Vec3, 2> vecPath{};

    void Awake() override;
    void LateUpdate() override;

  private:
    void Refresh();
};

}  // namespace rr
