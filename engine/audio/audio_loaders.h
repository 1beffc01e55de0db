#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// "AudioSource" (its fields: `AudioSource::SceneFields()`) and "AudioListener" (no fields).
void RegisterAudioLoaders(ComponentRegistry& registry);

}  // namespace eng
