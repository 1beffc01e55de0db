#pragma once

namespace eng {
class SpriteRegistry;
}

namespace rr {

// The screens' flat icons, in the unit box: "UI_Icon_SoundOn", "UI_Icon_SoundOff", "UI_Coin", "UI_Lock",
// "UI_Check", "UI_Rank", "UI_Shop", "UI_Shell", "UI_Power", "UI_Weight", "UI_Money", "UI_Flag", "UI_Tap".
void RegisterUiIcons(eng::SpriteRegistry& registry);

}  // namespace rr
