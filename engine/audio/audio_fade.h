#pragma once

#include "engine/tween/tweens.h"

namespace eng {

class AudioSource;

// Fades the source's volume to `endVolume` over `duration` seconds of game time. The source is the tween's
// target, so Tweens::Kill(&source) stops its fades.
Tween& DoFade(Tweens& tweens, AudioSource& source, float endVolume, float duration);

}  // namespace eng
