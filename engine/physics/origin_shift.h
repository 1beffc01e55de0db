#pragma once

#include "engine/scene/math.h"

namespace eng {

class Engine;

// Moves the world's origin by `by` between fixed steps, so that what is far from the origin is simulated
// and drawn near it: every body (PhysicsWorld::ShiftOrigin), every root node but the UI's, and every
// object of every pool move by -by, each keeping its drawn path (Interpolated), and every component is told
// (Component::OnOriginShift) to move the world positions it keeps. A root that holds a pool stays where it
// is: its pools' objects are placed in world positions, so they move, not their parent. With `by` a
// multiple of a power of two no smaller than the positions' spacing, every float position moves exactly.
void ShiftOrigin(Engine& engine, const Vec3& by);

}  // namespace eng
