#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// Loaders for SpriteRenderer, LineRenderer, TrailRenderer, TextMesh, ParticleSystem, Camera and
// Interpolated.
void RegisterRenderLoaders(ComponentRegistry& registry);

}  // namespace eng
