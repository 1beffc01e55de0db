/*
 * Gives the world builder the joint of a base piece, read from a marker node, and switches between
 * the piece's decoration sets. The scene-field list checks that the file names at least 5 sets and
 * then resolves them to nodes. The joint is read straight through transCreatePos, so that must be
 * set before the position is asked for.
 */
#include "game/world/base_road.h"

#include "engine/io/scene_fields.h"
#include "engine/scene/node.h"

namespace rr {

eng::Vec3 BaseRoad::GetNextCreateBaseRoadPos() const {
    return transCreatePos->Position();
}

void BaseRoad::ShowMapObj(int nIndex) {
    for (eng::Node* set : objMapObj) {
        set->SetActive(false);
    }
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
    if (nIndex >= 0 && nIndex < static_cast<int>(objMapObj.size())) {
        objMapObj[static_cast<size_t>(nIndex)]->SetActive(true);
    }
}

namespace {

bool CheckDecorationSets(BaseRoad&, const eng::FieldReader& fields, eng::LoadContext&) {
    const int errorsBefore = fields.Errors();
    const size_t sets = fields.StringList("objMapObj").size();
    // StringList has already reported a malformed value, so its count is not reported as well.
    if (fields.Errors() != errorsBefore) {
        return false;
    }
    if (sets < 5) {
        fields.Report("objMapObj", "needs at least 5 decoration sets");
        return false;
    }
    return true;
}

void ResolveDecorationSets(BaseRoad& base, const eng::FieldReader& fields, eng::LoadContext& context) {
    context.ResolveNodeList(fields, "objMapObj",
                            [&base](const std::vector<eng::Node*>& sets) { base.objMapObj = sets; });
}

}  // namespace

std::span<const eng::SceneField<BaseRoad>> BaseRoad::SceneFields() {
    static constexpr std::array kFields{
        eng::Custom<&CheckDecorationSets>("objMapObj", "list of nodes", "decoration sets, at least 5"),
        eng::Reference<&BaseRoad::transCreatePos>("transCreatePos", "where the next piece goes"),
        eng::Check<&ResolveDecorationSets>(),
    };
    return kFields;
}

}  // namespace rr
