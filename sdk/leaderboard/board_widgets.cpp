/*
 * Builds the leaderboard's plates, texts and buttons as child nodes of a given parent. Plates and
 * texts both go through AddWidget, which creates and places the node; a button is a plate whose
 * node also takes taps, with its caption as a child.
 */
#include "sdk/leaderboard/board_widgets.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"

namespace sdk::board {
namespace {

template <typename Widget>
Widget& AddWidget(eng::Node& parent, std::string name, const Place& place) {
    eng::Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition({place.position.x, place.position.y, 0});
    auto& widget = node.AddComponent<Widget>();
    widget.SetSize(place.size);
    widget.SetAnchor(place.anchor);
    widget.SetPivot(place.pivot);
    return widget;
}

}  // namespace

eng::UISprite& AddPlate(eng::Node& parent, std::string name, const Place& place, const eng::Color& color,
                        float cornerRadius) {
    auto& sprite = AddWidget<eng::UISprite>(parent, std::move(name), place);
    sprite.SetColor(color);
    sprite.SetCornerRadius(cornerRadius);
    return sprite;
}

eng::UILabel& AddText(eng::Node& parent, std::string name, const Place& place, std::string_view text,
                      float size, const eng::Color& color, eng::TextAnchor alignment, bool bold) {
    auto& label = AddWidget<eng::UILabel>(parent, std::move(name), place);
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    return label;
}

eng::Node& AddButton(eng::Node& parent, std::string name, const Place& place, std::string_view caption,
                     const eng::Color& color, std::function<void()> onClick) {
    // The collider and the button go on the plate's own node, so one node is both drawn and
    // tapped.
    eng::Node& node = AddPlate(parent, std::move(name), place, color, 22).GetNode();
    node.AddComponent<eng::UIBoxCollider>();
    // `onClick` must hold a function, since calling an empty std::function throws.
    node.AddComponent<eng::UIButton>().AddOnClick(
        [onClick = std::move(onClick)](eng::UIButton&) { onClick(); });
    // Only the size is given, so anchor and pivot stay at 0.5 and the position at 0: the caption's
    // box covers the plate exactly.
    AddText(node, "Caption", {place.size}, caption, 46, kInk, eng::TextAnchor::MiddleCenter, true);
    return node;
}

}  // namespace sdk::board
