/*
 * Keeps the two points of a line in vecPath, the first at this node and the second at transEndPos,
 * and hands them to the renderer in LateUpdate.
 */
#include "game/tank/laser.h"

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/render/line_renderer.h"

namespace rr {

void Laser::Awake() {
    if (!line || !transEndPos) {
        eng::Log::Error("Laser on " + GetNode().Path() + ": no line or end point; the aim line is not drawn");
        // LateUpdate uses both pointers unchecked, so the component is switched off here.
        SetEnabled(false);
        return;
    }
    Refresh();
}

void Laser::LateUpdate() {
    Refresh();
    line->SetPositions(vecPath);
}

void Laser::Refresh() {
    vecPath[0] = GetNode().Position();
    vecPath[1] = transEndPos->Position();
}

std::span<const eng::SceneField<Laser>> Laser::SceneFields() {
    static constexpr std::array kFields{
        eng::Reference<&Laser::line>("line", "the line drawn", "LineRenderer"),
        eng::Reference<&Laser::transEndPos>("transEndPos", "where the line ends"),
    };
    return kFields;
}

}  // namespace rr
