/*
 * Declares the registration of the run, data and pool behaviours.
 */
#pragma once

#include "engine/io/component_registry.h"

namespace rr {

void RegisterFlowLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
