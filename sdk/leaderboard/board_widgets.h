#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace eng {
class Node;
}

namespace sdk::board {

// The leaderboard's look, shared by the board and the name editor.
constexpr eng::Color kShade{0.16f, 0.11f, 0.09f, 0.72f};
constexpr eng::Color kPanel{1.0f, 0.957f, 0.863f, 1};
constexpr eng::Color kTitleBand{0.949f, 0.549f, 0.157f, 1};
constexpr eng::Color kRowEven{0.98f, 0.90f, 0.76f, 1};
constexpr eng::Color kOwnRow{1.0f, 0.784f, 0.239f, 1};
constexpr eng::Color kInk{0.231f, 0.165f, 0.141f, 1};
constexpr eng::Color kMuted{0.45f, 0.36f, 0.31f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// Where a widget sits in its parent: y grows downwards from the parent's anchor.
struct Place {
    eng::Vec2 size;
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 position{0, 0};
};

eng::UISprite& AddPlate(eng::Node& parent, std::string name, const Place& place, const eng::Color& color,
                        float cornerRadius);
eng::UILabel& AddText(eng::Node& parent, std::string name, const Place& place, std::string_view text,
                      float size, const eng::Color& color, eng::TextAnchor alignment, bool bold = false);
// A plate with a centred caption that calls `onClick` when tapped.
eng::Node& AddButton(eng::Node& parent, std::string name, const Place& place, std::string_view caption,
                     const eng::Color& color, std::function<void()> onClick);

}  // namespace sdk::board
