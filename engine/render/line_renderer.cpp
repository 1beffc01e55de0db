/*
 * Turns a list of points into a coloured strip of varying width and hands it to the render system.
 * Draw rebuilds the strip on each call from the stored points, which are in the world's space or
 * the node's, as useWorldSpace_ says.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/renderer_fields.h"
#include "engine/render/strip.h"
#include "engine/scene/node.h"

namespace eng {

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    // An index out of range is ignored and does not grow the list.
    if (index >= 0 && index < PositionCount()) {
        positions_[index] = position;
    }
}

void LineRenderer::SetPositionCount(int count) {
    // Remaining points keep their values, added ones start at the origin, and a negative count
    // empties the list.
    positions_.resize(count > 0 ? count : 0, Vec3(0, 0, 0));
}

void LineRenderer::Draw(RenderSystem& system, const Mat4& world) {
    const size_t count = positions_.size();
    // One point makes no strip, and would make the divisor count - 1 zero.
    if (count < 2) {
        return;
    }
    points_.clear();
    widths_.clear();
    colors_.clear();
    for (size_t i = 0; i < count; ++i) {
        // Width and colour follow the point's index, not its distance: with three points and
        // widths 0.1 to 0.3, the middle one gets 0.2 wherever it lies.
        float t = static_cast<float>(i) / static_cast<float>(count - 1);
        points_.push_back(useWorldSpace_ ? positions_[i] : Vec3(world * Vec4(positions_[i], 1)));
        widths_.push_back(startWidth_ + (endWidth_ - startWidth_) * t);
        colors_.push_back(Color::Lerp(startColor_, endColor_, t));
    }
    BuildStrip(points_, widths_, colors_, vertices_, indices_);
    system.DrawWorld(vertices_, indices_, nullptr, SortingLayer(system, GetNode()), OrderInLayer());
}

void LineRenderer::OnOriginShift(const Vec3& by) {
    // Points in the node's space are placed by its matrix when drawn, so only world points need
    // shifting.
    if (!useWorldSpace_) {
        return;
    }
    for (Vec3& position : positions_) {
        position -= by;
    }
}

std::span<const SceneField<LineRenderer>> LineRenderer::SceneFields() {
    // Static, because the returned span points into it.
    static constexpr std::array kFields = JoinFields(
        std::array{
            Optional<&LineRenderer::positions_>("positions", "the line's points (optional)"),
            Optional<&LineRenderer::SetUseWorldSpace>(
                "useWorldSpace", "points in the world, not the node; default true (optional)"),
            Optional<&LineRenderer::startWidth_>("startWidth",
                                                 "width at the first point, default 0.1 (optional)"),
            Optional<&LineRenderer::endWidth_>("endWidth", "width at the last point, default 0.1 (optional)"),
            Optional<&LineRenderer::startColor_>("startColor", "colour at the first point (optional)"),
            Optional<&LineRenderer::endColor_>("endColor", "colour at the last point (optional)"),
        },
        SortingFields<LineRenderer>());
    return kFields;
}

}  // namespace eng
