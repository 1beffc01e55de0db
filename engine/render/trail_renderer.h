#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace eng {

// A ribbon behind its node: the node's world positions of the last `time` seconds of game time, with the
// start width and colour at the node and the end ones at the oldest point.
class TrailRenderer : public Component, public Renderer {
  public:
    static std::span<const SceneField<TrailRenderer>> SceneFields();

    static constexpr int kMaxPoints = 256;

    TrailRenderer();

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void SetColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }
    // Forgets the history (e.g. when a pooled object is placed anew).
    void Clear() { history_.clear(); }
    int PointCount() const { return static_cast<int>(history_.size()); }

    void OnEnable() override { Clear(); }
    void OnOriginShift(const Vec3& by) override;
    void Draw(RenderSystem& system, const Mat4& world) override;

  private:
    struct Point {
        Vec3 position;
        double time;
    };
    float time_ = 1;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 0.2f, endWidth_ = 0;
    Color startColor_ = Color::White(), endColor_{1, 1, 1, 0};
    std::vector<Point> history_;  // oldest first, at most kMaxPoints
    // Reused every frame.
    std::vector<Vec3> points_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
    std::vector<WorldVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
