#pragma once

#include "engine/io/component_registry.h"

namespace rr {

// Registers the loaders of every behaviour of the game.
void RegisterGameLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
