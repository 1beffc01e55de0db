#pragma once

#include <span>

namespace eng {
class Node;
class SpriteRegistry;
}  // namespace eng

namespace rr {

// The icon name of a tank index: "T1" for 0 ... "T7" for 6.
const char* TankIconName(int tankIndex);

// Draws the icons "T1".."T7" for the screens from the tanks' own polygon sprites (every SpriteRenderer
// under each tank node, hidden ones included, in drawing order), fitted into the icon box with their
// proportions kept, so an icon always matches its tank.
void RegisterTankIcons(eng::SpriteRegistry& registry, std::span<eng::Node* const> tanks);

}  // namespace rr
