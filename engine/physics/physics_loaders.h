#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// Rigidbody2D and the colliders; their fields are their SceneFields() lists (docs/scene-format.md).
void RegisterPhysicsLoaders(ComponentRegistry& registry);

}  // namespace eng
