/*
 * Records where the node has been and draws the record as a ribbon that changes width and colour
 * with age. Each Draw drops expired points, may store the node's current position, then rebuilds
 * the strip from the history. Recording happens only in Draw, so the trail gains no points while
 * it is not drawn.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/render_bounds.h"
#include "engine/render/renderer_fields.h"
#include "engine/render/strip.h"
#include "engine/scene/engine.h"

namespace eng {

TrailRenderer::TrailRenderer() {
    history_.reserve(kMaxPoints);
    // One more than the history holds, for the node's current position, which Draw may add at the
    // end.
    points_.reserve(kMaxPoints + 1);
    widths_.reserve(kMaxPoints + 1);
    colors_.reserve(kMaxPoints + 1);
    vertices_.reserve((kMaxPoints + 1) * 2);
    indices_.reserve(kMaxPoints * 6);
}

void TrailRenderer::Draw(RenderSystem& system, const Mat4& world) {
    const double now = GetEngine()->GetTime().time;
    const Vec3 head(world[3]);
    // Expiry runs first, so a history emptied here gets a fresh point at the node below and back()
    // stays valid.
    std::erase_if(history_, [&](const Point& p) { return now - p.time > time_; });
    if (history_.empty() || glm::distance(history_.back().position, head) >= minVertexDistance_) {
        // When full, the oldest point makes way, so a fast node's trail can be shorter than time_
        // seconds.
        if (history_.size() == kMaxPoints) {
            history_.erase(history_.begin());
        }
        history_.push_back({head, now});
    }
    points_.clear();
    widths_.clear();
    colors_.clear();
    auto add = [&](const Vec3& position, double time) {
        // Age runs from 0 for new to 1 at the end of time_; a time_ of 0 counts as fully aged
        // instead of dividing by zero. With time_ 1 and widths 0.2 to 0, a point 0.25 seconds old
        // is 0.15 wide.
        float age = time_ > 0 ? std::clamp(static_cast<float>((now - time) / time_), 0.0f, 1.0f) : 1.0f;
        points_.push_back(position);
        widths_.push_back(startWidth_ + (endWidth_ - startWidth_) * age);
        colors_.push_back(Color::Lerp(startColor_, endColor_, age));
    };
    for (const Point& point : history_) {
        add(point.position, point.time);
    }
    // Joins the ribbon to the node while it is still within minVertexDistance_ of the last stored
    // point. The test avoids a doubled point when the head was just stored.
    if (history_.back().position != head) {
        add(head, now);
    }
    BuildStrip(points_, widths_, colors_, vertices_, indices_);
    if (!indices_.empty()) {
        system.DrawWorld(vertices_, indices_, nullptr, SortingLayer(system, GetNode()), OrderInLayer());
    }
}

// Stored positions are in world space, so they must shift with the origin, or the ribbon would
// stretch from the old coordinates to the new ones.
void TrailRenderer::OnOriginShift(const Vec3& by) {
    for (Point& point : history_) {
        point.position -= by;
    }
}

std::span<const SceneField<TrailRenderer>> TrailRenderer::SceneFields() {
    static constexpr std::array kFields = JoinFields(
        std::array{
            Required<&TrailRenderer::SetTime>("time", "seconds a point of the trail lasts",
                                              RenderBounds::kTrailTime),
            Optional<&TrailRenderer::SetMinVertexDistance>("minVertexDistance",
                                                           "metres between points, default 0.1 (optional)"),
            Required<&TrailRenderer::startWidth_>("startWidth", "width at the newest point"),
            Optional<&TrailRenderer::endWidth_>("endWidth",
                                                "width at the oldest point, default 0 (optional)"),
            Optional<&TrailRenderer::startColor_>("startColor",
                                                  "colour at the newest point, default white (optional)"),
            Optional<&TrailRenderer::endColor_>("endColor",
                                                "colour at the oldest point, default clear (optional)"),
        },
        SortingFields<TrailRenderer>());
    return kFields;
}

}  // namespace eng
