#pragma once

#include "engine/io/value_bounds.h"

namespace eng {

// What the physics accepts from scene files. Body values are checked as they are read; shapes are checked
// once placed, after the transforms of their node and its parents, since a scale multiplies every size.
struct PhysicsBounds {
    static constexpr ValueBounds kMass{0.001, 10000};
    static constexpr ValueBounds kDrag{0, 1000};
    static constexpr ValueBounds kGravityScale{-100, 100};
    static constexpr ValueBounds kDensity{0, 10000};
    static constexpr ValueBounds kFriction{0, 10};
    static constexpr ValueBounds kBounciness{0, 1};
    // A placed shape's thinnest side (a circle's or capsule's diameter) and its widest span, metres.
    static constexpr ValueBounds kShapeSize{0.01, 10000};
    // Every placed point of a shape, and every body, stays this close to the origin in x and y.
    static constexpr double kReach = 1e6;
};

}  // namespace eng
