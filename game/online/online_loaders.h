/*
 * Declares the call that registers the online behaviours' loaders.
 */
#pragma once

#include "engine/io/component_registry.h"

namespace rr {

void RegisterOnlineLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
