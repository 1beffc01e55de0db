/*
 * Converts between a node's place in the hierarchy and a flat pose of x, y and an angle about z.
 * Reading composes the parents' transforms; writing keeps the node's depth.
 */
#include "engine/physics/node_placement.h"

#include <cmath>

#include "engine/portable_math/portable_math.h"
#include "engine/scene/node.h"

namespace eng {

NodePlacement ReadPlacement(const Node& node) {
    NodePlacement placement{node.LocalPosition(), node.LocalRotation()};
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent()) {
        // Scale, then rotation, then translation: local (1, 0) under a parent at (5, 0), scaled by
        // 2 and turned 90 degrees, becomes (5, 2).
        placement.position =
            parent->LocalPosition() + parent->LocalRotation() * (parent->LocalScale() * placement.position);
        placement.rotation = parent->LocalRotation() * placement.rotation;
    }
    return placement;
}

// The angle of the turned x axis, in radians from -pi to pi.
float PlanarAngle(const Quat& rotation) {
    const Vec3 xAxis = rotation * Vec3(1, 0, 0);
    return eng::portable::Atan2(xAxis.y, xAxis.x);
}

namespace {

void Place(Node& node, float x, float y, const Quat& rotation) {
    if (!node.Parent()) {
        node.SetLocalPosition(Vec3(x, y, node.LocalPosition().z));
        node.SetLocalRotation(rotation);
        return;
    }
    node.SetPosition(Vec3(x, y, ReadPlacement(node).position.z));
    node.SetRotation(rotation);
}

}  // namespace

void WritePlanarPose(Node& node, float x, float y, float angleRadians) {
    Place(node, x, y, AngleAxis(angleRadians, Vec3(0, 0, 1)));
}

void WritePlanarPose(Node& node, float x, float y, float cosine, float sine) {
    // Half-angle formulas, each used where it keeps its precision.
    float w;
    float z;
    // The divisor stays away from zero: w exceeds 0.5 here, and z is at least 0.86 in size in the
    // other branch. Cosine 0 and sine 1 give w = z = 0.707.
    if (cosine > -0.5f) {
        w = std::sqrt((1 + cosine) * 0.5f);
        z = sine / (2 * w);
    } else {
        z = std::copysign(std::sqrt((1 - cosine) * 0.5f), sine);
        w = sine / (2 * z);
    }
    Place(node, x, y, Quat(w, 0, 0, z));
}

}  // namespace eng
