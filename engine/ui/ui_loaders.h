#pragma once

#include "engine/io/component_registry.h"

namespace eng {

// Loaders for UIRoot, UIRect, UISprite, UILabel, UIProgressBar, UIButton, UIBoxCollider, UIToggle,
// TweenAlpha and TweenScale.
void RegisterUiLoaders(ComponentRegistry& registry);

}  // namespace eng
