#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// "AudioSource" (fields, all optional: "clip" by name, "volume", "pitch", "loop", "playOnAwake",
// "spatialBlend", "minDistance", "maxDistance") and "AudioListener" (no fields).
void RegisterAudioLoaders(ComponentRegistry& registry);

}  // namespace eng
