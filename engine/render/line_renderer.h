#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace eng {

// A polyline through world-space points (or points in the node's space when not in world space), its
// width and colour going from the start values at the first point to the end values at the last.
class LineRenderer : public Component, public Renderer {
  public:
    static std::span<const SceneField<LineRenderer>> SceneFields();

    void SetPositions(std::span<const Vec3> positions);
    void SetPosition(int index, const Vec3& position);
    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    const Vec3& Position(int index) const { return positions_[index]; }

    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }
    const Color& StartColor() const { return startColor_; }
    const Color& EndColor() const { return endColor_; }

    void Draw(RenderSystem& system, const Mat4& world) override;
    void OnOriginShift(const Vec3& by) override;

  private:
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    // Reused every frame.
    std::vector<Vec3> points_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
    std::vector<WorldVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
