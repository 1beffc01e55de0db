#pragma once

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class Camera;

class Node;
class RenderSystem;

// Marks a node moved by the fixed step (a body, the camera rig): the picture shows its local pose
// interpolated between the last two fixed steps by Time::interpolation. Logic keeps reading the stepped
// pose; nothing but the drawing changes.
class Interpolated : public Component {
  public:
    // Forgets the previous step, so a teleported node is drawn where it is, not swept there.
    void Snap();
    // Local matrix to draw with at `alpha` (0: previous step, 1: the current pose).
    Mat4 DrawLocalMatrix(float alpha) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec3 previousPosition_{0, 0, 0};
    Quat previousRotation_{1, 0, 0, 0};
    Vec3 previousScale_{1, 1, 1};
    RenderSystem* system_ = nullptr;
};

// A node's world matrix for drawing: its own and its ancestors' local matrices, each interpolated where
// the node is marked Interpolated.
Mat4 DrawWorldMatrix(const Node& node, float alpha);
// Local matrix for drawing a node (interpolated when marked).
Mat4 DrawLocalMatrix(const Node& node, float alpha);

// The pose the picture is drawn from: the camera's node's drawn pose, at its drawn local position when it
// has one.
Mat4 CameraDrawMatrix(const Camera& camera, float alpha);

}  // namespace eng
