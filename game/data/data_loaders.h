/*
 * Declares the registration of the data components' scene loaders.
 */
#pragma once

#include "engine/io/component_registry.h"

namespace rr {

void RegisterDataLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
