#include "engine/ui/ui_loaders.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/io/value_bounds.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_bounds.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"

namespace eng {
namespace {

constexpr std::array<std::pair<const char*, Ease>, 31> kEases{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// The value named by the optional string `fields[key]` in `table`; an unknown name is reported.
template <typename T, size_t N>
void ReadNamed(const FieldReader& fields, std::string_view key,
               const std::array<std::pair<const char*, T>, N>& table, T& out) {
    auto name = fields.OptionalString(key);
    if (!name) {
        return;
    }
    auto it =
        std::find_if(table.begin(), table.end(), [&](const auto& entry) { return *name == entry.first; });
    if (it == table.end()) {
        fields.Report(key, "unknown name \"" + *name + "\"");
        return;
    }
    out = it->second;
}

Vec2 OptionalVector2(const FieldReader& fields, std::string_view key, const Vec2& fallback) {
    return fields.Has(key) ? fields.Vector2(key, fallback) : fallback;
}

// An optional [x, y] whose both numbers lie within `bounds`; outside them it is reported.
Vec2 BoundedVector2(const FieldReader& fields, std::string_view key, ValueBounds bounds,
                    const Vec2& fallback) {
    const Vec2 value = OptionalVector2(fields, key, fallback);
    return CheckBounds(fields, key, value.x, bounds) && CheckBounds(fields, key, value.y, bounds) ? value
                                                                                                  : fallback;
}

void FillRect(UIRect& rect, const FieldReader& fields, LoadContext&) {
    rect.SetSize(OptionalVector2(fields, "size", rect.Size()));
    if (rect.Size().x < 0 || rect.Size().y < 0) {
        fields.Report("size", "must not be negative");
    }
    rect.SetPivot(OptionalVector2(fields, "pivot", rect.Pivot()));
    rect.SetAnchor(OptionalVector2(fields, "anchor", rect.Anchor()));
    rect.SetAlpha(fields.OptionalFloat("alpha").value_or(rect.Alpha()));
}

void FillWidget(UIWidget& widget, const FieldReader& fields, LoadContext& context) {
    FillRect(widget, fields, context);
    widget.SetColor(fields.OptionalColor("color").value_or(widget.GetColor()));
}

void FillSprite(UISprite& sprite, const FieldReader& fields, LoadContext& context) {
    FillWidget(sprite, fields, context);
    sprite.SetSpriteName(fields.OptionalString("sprite").value_or(""));
    sprite.SetCornerRadius(fields.OptionalFloat("cornerRadius").value_or(0));
}

void FillLabel(UILabel& label, const FieldReader& fields, LoadContext& context) {
    FillWidget(label, fields, context);
    label.SetText(OptionalBoundedText(fields, "text", UIBounds::kMaxTextBytes).value_or(""));
    label.SetFontSize(
        OptionalBoundedFloat(fields, "fontSize", UIBounds::kFontSize).value_or(label.FontSize()));
    TextAnchor alignment = label.Alignment();
    ReadNamed(fields, "alignment", kTextAnchorNames, alignment);
    label.SetAlignment(alignment);
    label.SetBold(fields.OptionalBool("bold").value_or(false));
    if (const auto overflow = fields.OptionalString("overflow")) {
        if (*overflow == "shrink") {
            label.SetShrinkToFit(true);
        } else if (*overflow != "overflow") {
            fields.Report("overflow", "must be \"shrink\" or \"overflow\"");
        }
    }
    label.SetMinFontSize(OptionalBoundedFloat(fields, "minFontSize", UIBounds::kMinFontSize).value_or(0));
}

void FillProgressBar(UIProgressBar& bar, const FieldReader& fields, LoadContext& context) {
    FillWidget(bar, fields, context);
    bar.SetValue(fields.OptionalFloat("value").value_or(0));
    bar.SetBackColor(fields.OptionalColor("backColor").value_or(bar.BackColor()));
    bar.SetCornerRadius(fields.OptionalFloat("cornerRadius").value_or(0));
}

void FillButton(UIButton& button, const FieldReader& fields, LoadContext&) {
    button.SetPressedTint(fields.OptionalColor("pressedTint").value_or(button.PressedTint()));
}

void FillCollider(UIBoxCollider& collider, const FieldReader& fields, LoadContext&) {
    collider.SetSize(BoundedVector2(fields, "size", UIBounds::kColliderSize, collider.Size()));
    collider.SetCenter(BoundedVector2(fields, "center", UIBounds::kColliderCenter, collider.Center()));
}

void FillToggle(UIToggle& toggle, const FieldReader& fields, LoadContext& context) {
    toggle.SetValue(fields.OptionalBool("value").value_or(false));
    if (fields.Has("checkmark")) {
        context.ResolveNode(fields, "checkmark", [&toggle](Node* mark) { toggle.SetCheckmark(mark); });
    }
}

void FillTweener(UITweener& tweener, const FieldReader& fields) {
    tweener.SetDuration(
        OptionalBoundedFloat(fields, "duration", UIBounds::kTweenSeconds).value_or(tweener.Duration()));
    tweener.SetDelay(OptionalBoundedFloat(fields, "delay", UIBounds::kTweenSeconds).value_or(0));
    Ease ease = tweener.GetEase();
    ReadNamed(fields, "ease", kEases, ease);
    tweener.SetEase(ease);
}

void FillTweenAlpha(TweenAlpha& tween, const FieldReader& fields, LoadContext&) {
    FillTweener(tween, fields);
    tween.SetFrom(fields.OptionalFloat("from").value_or(tween.From()));
    tween.SetTo(fields.OptionalFloat("to").value_or(tween.To()));
}

void FillTweenScale(TweenScale& tween, const FieldReader& fields, LoadContext&) {
    FillTweener(tween, fields);
    tween.SetFrom(fields.OptionalVector3("from").value_or(tween.From()));
    tween.SetTo(fields.OptionalVector3("to").value_or(tween.To()));
}

}  // namespace

void RegisterUiLoaders(ComponentRegistry& registry) {
    registry.Register<UIRoot>("UIRoot", [](UIRoot& root, const FieldReader& fields, LoadContext&) {
        root.SetDepth(fields.OptionalInt("depth").value_or(0));
    });
    registry.Register<UIRect>("UIRect", FillRect);
    registry.Register<UISprite>("UISprite", FillSprite);
    registry.Register<UILabel>("UILabel", FillLabel);
    registry.Register<UIProgressBar>("UIProgressBar", FillProgressBar);
    registry.Register<UIButton>("UIButton", FillButton);
    registry.Register<UIBoxCollider>("UIBoxCollider", FillCollider);
    registry.Register<UIToggle>("UIToggle", FillToggle);
    registry.Register<TweenAlpha>("TweenAlpha", FillTweenAlpha);
    registry.Register<TweenScale>("TweenScale", FillTweenScale);
}

}  // namespace eng
