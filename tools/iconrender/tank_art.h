#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace rr {

// The first tank's art as the game's renderer draws it, tilted as it stands in the scene, on a clear
// background: the "Tank1" child of the "Tank" object of `tankFile` (the game's tank.json), rendered
// at least `width` pixels wide. Nothing, after one log line, when the file has no such art or nothing is
// drawn.
std::optional<eng::Image> RenderTankArt(const std::string& tankFile, int width);

}  // namespace rr
