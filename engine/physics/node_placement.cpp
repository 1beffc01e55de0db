#include "engine/physics/node_placement.h"

#include <cmath>

#include "engine/scene/node.h"

namespace eng {

NodePlacement ReadPlacement(const Node& node) {
    NodePlacement placement{node.LocalPosition(), node.LocalRotation()};
    for (const Node* parent = node.Parent(); parent; parent = parent->Parent()) {
        placement.position =
            parent->LocalPosition() + parent->LocalRotation() * (parent->LocalScale() * placement.position);
        placement.rotation = parent->LocalRotation() * placement.rotation;
    }
    return placement;
}

float PlanarAngle(const Quat& rotation) {
    const Vec3 xAxis = rotation * Vec3(1, 0, 0);
    return std::atan2(xAxis.y, xAxis.x);
}

void WritePlanarPose(Node& node, float x, float y, float angleRadians) {
    const Quat rotation = glm::angleAxis(angleRadians, Vec3(0, 0, 1));
    if (!node.Parent()) {
        node.SetLocalPosition(Vec3(x, y, node.LocalPosition().z));
        node.SetLocalRotation(rotation);
        return;
    }
    node.SetPosition(Vec3(x, y, ReadPlacement(node).position.z));
    node.SetRotation(rotation);
}

}  // namespace eng
