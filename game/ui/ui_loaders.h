#pragma once

#include "engine/io/component_registry.h"

namespace rr {

// Loaders for MainUI, PlayUI, GameOverUI, HourGetCoinUI, UIBurst and UIIconSet.
void RegisterGameUiLoaders(eng::ComponentRegistry& registry);

}  // namespace rr
