#include "game/world/base_road.h"

#include "engine/scene/node.h"

namespace rr {

eng::Vec3 BaseRoad::GetNextCreateBaseRoadPos() const {
    return transCreatePos->Position();
}

void BaseRoad::ShowMapObj(int nIndex) {
    for (eng::Node* set : objMapObj) {
        set->SetActive(false);
    }
    if (nIndex >= 0 && nIndex < static_cast<int>(objMapObj.size())) {
        objMapObj[static_cast<size_t>(nIndex)]->SetActive(true);
    }
}

}  // namespace rr
