#pragma once

namespace eng {
class Engine;
}

namespace rr {

// World x of the main camera, the game's measure of distance; 0 while the scene has no camera.
float MainCameraX(eng::Engine& engine);

}  // namespace rr
