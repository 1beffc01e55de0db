#pragma once

#include "engine/scene/math.h"

namespace eng {

class Node;

// A node's world position and rotation, composed from the local transforms up its parents. Cheaper than
// the node's matrices and bit-for-bit repeatable, so two readings compare equal exactly when nothing
// along the chain was moved.
struct NodePlacement {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};

    bool operator==(const NodePlacement&) const = default;
};

NodePlacement ReadPlacement(const Node& node);

// The turn, in radians, of the rotation's x axis within the xy plane.
float PlanarAngle(const Quat& rotation);

// Places the node at the 2D pose: world x and y, rotation about z only; the node's world z is kept.
void WritePlanarPose(Node& node, float x, float y, float angleRadians);
// The same with the turn given by its cosine and sine, as Box2D keeps it.
void WritePlanarPose(Node& node, float x, float y, float cosine, float sine);

}  // namespace eng
