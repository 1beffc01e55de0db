/*
 * Keeps a fraction within 0..1 and draws it as two rounded rectangles in one mesh, which is
 * rebuilt on every draw, so setters have nothing to mark as changed.
 */
#include "engine/ui/ui_progress_bar.h"

#include "engine/ui/ui_rect_fields.h"

#include <algorithm>
#include <cmath>

namespace eng {

void UIProgressBar::SetValue(float value) {
    // The NaN test comes first because clamp's comparisons are all false for NaN and would let it
    // through.
    value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

UIBox UIProgressBar::FillBox() const {
    UIBox box = LocalBox();
    // A box from x 10 to 210 at value 0.25 is filled up to x 60.
    box.max.x = box.min.x + box.Size().x * value_;
    return box;
}

void UIProgressBar::Draw(UICanvas& canvas) {
    mesh_.Clear();
    const UIBox box = LocalBox();
    AppendRoundedRect(mesh_, box.min, box.max, cornerRadius_, backColor_);
    // The fill is appended after the back so that it is drawn over it; at 0 it has no width and is
    // skipped.
    if (value_ > 0) {
        const UIBox fill = FillBox();
        AppendRoundedRect(mesh_, fill.min, fill.max, cornerRadius_, GetColor());
    }
    // Both colours are already in the vertices, hence the white tint and no texture.
    canvas.Draw(mesh_.vertices, mesh_.indices, nullptr, Color::White());
}

std::span<const SceneField<UIProgressBar>> UIProgressBar::SceneFields() {
    static constexpr std::array kFields =
        JoinFields(WidgetFields<UIProgressBar>(),
                   std::array{Optional<&UIProgressBar::SetValue>("value", "the part filled, 0..1 (optional)"),
                              Optional<&UIProgressBar::SetBackColor>(
                                  "backColor", "the colour of the part not filled (optional)"),
                              Optional<&UIProgressBar::SetCornerRadius>(
                                  "cornerRadius", "rounded corners, design pixels (optional)")});
    return kFields;
}

}  // namespace eng
