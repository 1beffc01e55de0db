/*
 * Moves a widget's vertices from its node's frame into design space, tints them and passes them to
 * the renderer.
 */
#include "engine/ui/ui_canvas.h"

namespace eng {

Color MultiplyColors(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void UICanvas::Draw(std::span<const DesignVertex> local, std::span<const int> indices, const Texture* texture,
                    const Color& tint) {
    if (local.empty() || indices.empty()) {
        return;
    }
    const Color multiply = MultiplyColors(tint, multiply_);
    // Every element is overwritten below, so nothing from the previous draw carries over.
    scratch_.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        const DesignVertex& in = local[i];
        // The w of 1 makes the frame's translation apply.
        const glm::vec4 placed = frame_ * glm::vec4(in.position.x, in.position.y, 0.0f, 1.0f);
        scratch_[i] = {Vec2(placed.x, placed.y), MultiplyColors(in.color, multiply), in.uv};
    }
    render_.DrawDesign(scratch_, indices, texture);
}

}  // namespace eng
