#pragma once

#include <array>
#include <span>
#include <string>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class LineRenderer;
class TextMesh;
}  // namespace eng

namespace rr {

// A distance marker: a vertical line through the world at one x, and its label.
class ShowMeters : public eng::Component {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<ShowMeters>> SceneFields();

    eng::LineRenderer* line = nullptr;
    eng::TextMesh* text = nullptr;
    // Reused on every placement.
    std::array<eng::Vec3, 2> fPath{};

    // The line from (fX, -100) to (fX, 500) in world coordinates; the label keeps its place in the template.
    void SetTextAndLinePos(std::string strText, float fX);
    // The line's two points exist from the start, so placing a marker the pool has not spawned before
    // allocates nothing during a run.
    void Prewarm() override;
};

}  // namespace rr
