#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// Registers the loaders of every engine component type (physics, rendering, UI, audio).
void RegisterEngineLoaders(ComponentRegistry& registry);

}  // namespace eng
