#pragma once

namespace eng {
class Engine;
}

namespace rr {

// World x of the main camera (the origin's shift included, game/world/world_origin.h), the game's
// measure of distance; 0 while the scene has no camera.
double MainCameraX(eng::Engine& engine);

}  // namespace rr
