#pragma once

namespace eng {
class Random;
}

namespace rr {

// One landing tumble's choice of target angle (degrees, absolute). Draws a base angle of -180, -360, 180 or
// 360; when it repeats `lastTarget` the redirect table picks another, so two consecutive targets never
// match. `chance` receives the first draw (0..99).
float ChooseTumbleTarget(float lastTarget, eng::Random& random, int& chance);

}  // namespace rr
