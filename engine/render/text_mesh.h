/*
 * Keeps a string and one TextStyle, which the setters change and Draw reads afresh, so a change
 * shows at the next draw with nothing to rebuild.
 */
#pragma once

#include <span>
#include <string>

#include "engine/io/scene_field_fwd.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace eng {

// World-space text at its node's position, facing the camera; `size` is the line height in metres
// (times the node's scale).
class TextMesh : public Component, public Renderer {
  public:
    static std::span<const SceneField<TextMesh>> SceneFields();

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float Size() const { return style_.size; }
    // Stored before the node's scale, which Draw applies, so Size() returns what was set here.
    void SetSize(float metres) { style_.size = metres; }
    const Color& GetColor() const { return style_.color; }
    void SetColor(const Color& color) { style_.color = color; }
    TextAnchor Anchor() const { return style_.anchor; }
    void SetAnchor(TextAnchor anchor) { style_.anchor = anchor; }
    FontWeight Weight() const { return style_.weight; }
    void SetWeight(FontWeight weight) { style_.weight = weight; }

    void Draw(RenderSystem& system, const Mat4& world) override;

  private:
    std::string text_;
    // Replaces TextStyle's own defaults, a size of 48 and UpperLeft, with a 1 metre line centred
    // on the node.
    TextStyle style_{1, Color::White(), TextAnchor::MiddleCenter, FontWeight::Regular};
};

}  // namespace eng
