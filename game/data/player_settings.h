#pragma once

namespace rr {

// The player's settings as the game applies them: the profile's, or their defaults before there is one.
// Each changes only what is heard or seen, never the run: a muted sound is still spawned and played,
// unheard, and the camera still shakes where the world reads it, only the picture stands still, so a run
// and its replay are the same whatever the settings.
bool MusicOn();
bool SoundEffectsOn();
bool ReducedMotion();

}  // namespace rr
