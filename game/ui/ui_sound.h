#pragma once

#include <string>

namespace rr {

// Plays a pooled 2D sound by its pool name through the sound spawner (silent while sound is off).
void PlayUISound(const std::string& strPoolname);

}  // namespace rr
