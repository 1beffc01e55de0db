#pragma once

#include "engine/core/color.h"
#include "engine/tween/tweens.h"

namespace eng {

class SpriteRenderer;

// Fades a sprite's tint colour to `end`; the sprite is the tween's target (Kill(&sprite) stops it).
Tween& DoColor(Tweens& tweens, SpriteRenderer& sprite, const Color& end, float duration);

}  // namespace eng
