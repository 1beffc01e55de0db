#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {
class Node;
}

namespace rr {

// A base piece of the road: where the next one starts, and which of its decoration sets is shown.
class BaseRoad : public eng::Component {
  public:
    eng::Node* transCreatePos = nullptr;
    std::vector<eng::Node*> objMapObj;

    // World position of the far-end marker.
    eng::Vec3 GetNextCreateBaseRoadPos() const;
    // Hides every decoration set, then shows set `nIndex` (none when out of range).
    void ShowMapObj(int nIndex);
};

}  // namespace rr
