#pragma once

#include <array>
#include <span>

#include "engine/io/scene_field_fwd.h"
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
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<Laser>> SceneFields();

    eng::LineRenderer* line = nullptr;
    eng::Node* transEndPos = nullptr;
    std::array<eng::Vec3, 2> vecPath{};

    void Awake() override;
    void LateUpdate() override;

  private:
    void Refresh();
};

}  // namespace rr
