/*
 * Declares the call that registers the audio components with a registry.
 */
#pragma once

#include "engine/io/component_registry.h"

namespace rr {

void RegisterGameAudioLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
