#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/render_system.h"
#include "engine/scene/math.h"

namespace eng {

// What a widget draws through: its node's design-space frame and the colour that the hierarchy (alpha,
// press tint) multiplies into everything the node draws.
class UICanvas {
  public:
    explicit UICanvas(RenderSystem& render) : render_(render) { scratch_.reserve(kReservedVertices); }

    RenderSystem& Render() const { return render_; }
    const Mat4& Frame() const { return frame_; }
    const Color& Multiply() const { return multiply_; }
    void SetFrame(const Mat4& frame, const Color& multiply) {
        frame_ = frame;
        multiply_ = multiply;
    }

    // Triangles with positions in the node's frame, their colours multiplied by `tint` and the hierarchy's
    // colour.
    void Draw(std::span<const DesignVertex> local, std::span<const int> indices, const Texture* texture,
              const Color& tint);

  private:
    // Room for the largest meshes widgets draw (a burst of 48 round particles is about 2,400 vertices),
    // so that the first such burst during a run does not grow the scratch.
    static constexpr size_t kReservedVertices = 4096;

    RenderSystem& render_;
    Mat4 frame_{1};
    Color multiply_;
    std::vector<DesignVertex> scratch_;
};

// Component-wise product.
Color MultiplyColors(const Color& a, const Color& b);

}  // namespace eng
