/*
 * Makes the audio components known to a component registry, each under its class name;
 * AudioManager and DelKeepClip go in without fields, the other six through RegisterFields, and a
 * further component needs its own line here.
 */
#include "game/audio/audio_loaders.h"

#include "game/audio/audio_manager.h"
#include "game/audio/del_keep_clip.h"
#include "game/audio/music.h"
#include "game/audio/music_binding.h"
#include "game/audio/sound_settings.h"

namespace rr {

void RegisterGameAudioLoaders(eng::ComponentRegistry& registry) {
    registry.RegisterWithoutFields<AudioManager>("AudioManager");
    registry.RegisterWithoutFields<DelKeepClip>("DelKeepClip");
    registry.RegisterFields<Music>("Music");
    registry.RegisterFields<MusicBinding>("MusicBinding");
    registry.RegisterFields<PlayOnWake>("PlayOnWake");
    registry.RegisterFields<UIIndexSound>("UIIndexSound");
    registry.RegisterFields<UISound>("UISound");
    registry.RegisterFields<SoundEFX>("SoundEFX");
}

}  // namespace rr
