/*
 * Adds the audio components to the registry under fixed names; only the source has fields to
 * register.
 */
#include "engine/audio/audio_loaders.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace eng {

void RegisterAudioLoaders(ComponentRegistry& registry) {
    registry.RegisterFields<AudioSource>("AudioSource");
    registry.RegisterWithoutFields<AudioListener>("AudioListener");
}

}  // namespace eng
