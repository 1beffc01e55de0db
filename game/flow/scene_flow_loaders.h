#pragma once

#include "engine/io/component_registry.h"

namespace rr {

// Loaders of the scene-flow behaviours (launch and loading scenes, cross-scene holder, UI root marker)
// and of the screen registry.
void RegisterSceneFlowLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
