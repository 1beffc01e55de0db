/*
 * Places a distance mark by rewriting the two stored points and handing them to the line, then
 * passes the label text on; a null line or text is skipped.
 */
#include "game/world/show_meters.h"

#include "engine/io/scene_fields.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_mesh.h"

namespace rr {

void ShowMeters::SetTextAndLinePos(std::string strText, float fX) {
    fPath[0] = eng::Vec3(fX, -100.0f, 0);
    fPath[1] = eng::Vec3(fX, 500.0f, 0);
    if (line) {
        line->SetPositions(fPath);
    }
    if (text) {
        text->SetText(std::move(strText));
    }
}

void ShowMeters::Prewarm() {
    if (line) {
        // Sized from fPath, so the count matches the points SetTextAndLinePos hands over later.
        line->SetPositionCount(static_cast<int>(fPath.size()));
    }
}

std::span<const eng::SceneField<ShowMeters>> ShowMeters::SceneFields() {
    static constexpr std::array kFields{
        eng::Reference<&ShowMeters::line>("line", "the distance mark's line", "LineRenderer"),
        eng::Reference<&ShowMeters::text>("text", "the distance mark's text", "TextMesh"),
    };
    return kFields;
}

}  // namespace rr
