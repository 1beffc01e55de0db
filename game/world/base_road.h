#pragma once

#include <span>
#include <vector>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Node;
}

namespace rr {

// A base piece of the road: where the next one starts, and which of its decoration sets is shown.
class BaseRoad : public eng::Component {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<BaseRoad>> SceneFields();

    eng::Node* transCreatePos = nullptr;
    std::vector<eng::Node*> objMapObj;

    // World position of the far-end marker.
    eng::Vec3 GetNextCreateBaseRoadPos() const;
    // Hides every decoration set, then shows set `nIndex` (none when out of range).
    void ShowMapObj(int nIndex);
};

}  // namespace rr
