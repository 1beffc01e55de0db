/*
 * Builds compile-time tables that tie scene field names to setters, for the component types'
 * SceneFields to use. RectFields is the base list and WidgetFields extends it with a colour, so a
 * widget's table begins with the same five entries; TweenerFields stands apart. The setters belong
 * to UIRect, UIWidget and UITweener, while T names the concrete type the table is for.
 */
#pragma once

#include <array>

#include "engine/io/scene_fields.h"
#include "engine/ui/ease_kind.h"
#include "engine/ui/ui_bounds.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"

namespace eng {

// The fields every UI rectangle, widget and tweener shares, declared once for each component type that
// has them.

template <typename T>
bool CheckRectSize(T& rect, const FieldReader& fields, LoadContext&) {
    // A size of zero passes, so a rectangle left at its default is accepted. A negative side goes
    // to Report, and the result is true either way.
    if (rect.Size().x < 0 || rect.Size().y < 0) {
        fields.Report("size", "must not be negative");
    }
    return true;
}

template <typename T>
constexpr std::array<SceneField<T>, 5> RectFields() {
    return {
        Optional<&UIRect::SetSize, T>("size", "width and height, design pixels, not negative (optional)"),
        Check<&CheckRectSize<T>>(),
        Optional<&UIRect::SetPivot, T>("pivot",
                                       "the point of the rectangle at its position, 0..1, default "
                                       "[0.5, 0.5] (optional)"),
        Optional<&UIRect::SetAnchor, T>("anchor",
                                        "the point of the parent it hangs from, 0..1, default "
                                        "[0.5, 0.5] (optional)"),
        Optional<&UIRect::SetAlpha, T>("alpha", "opacity, default 1 (optional)"),
    };
}

template <typename T>
constexpr std::array<SceneField<T>, 6> WidgetFields() {
    // The declared length must match the join: five rectangle entries plus one colour make six.
    return JoinFields(RectFields<T>(),
                      std::array{Optional<&UIWidget::SetColor, T>("color", "tint (optional)")});
}

template <typename T>
constexpr std::array<SceneField<T>, 3> TweenerFields() {
    return {
        Optional<&UITweener::SetDuration, T>("duration", "seconds of the tween, default 1 (optional)",
                                             UIBounds::kTweenSeconds),
        Optional<&UITweener::SetDelay, T>("delay", "seconds before it starts (optional)",
                                          UIBounds::kTweenSeconds),
        Optional<&UITweener::SetEase, T>("ease", "the ease's name, default \"Linear\" (optional)"),
    };
}

}  // namespace eng
