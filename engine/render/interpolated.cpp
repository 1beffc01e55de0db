/*
 * Builds the matrices the picture is drawn with, blending a marked node's local pose from the one
 * Snap last recorded to the current one. The free functions chain these local matrices up through
 * the parents; the nodes themselves are only read.
 */
#include "engine/render/interpolated.h"

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {

void Interpolated::Snap() {
    const Node& node = GetNode();
    previousPosition_ = node.LocalPosition();
    previousRotation_ = node.LocalRotation();
    previousScale_ = node.LocalScale();
}

Mat4 Interpolated::DrawLocalMatrix(float alpha) const {
    const Node& node = GetNode();
    // With x going from 2 to 4, an alpha of 0.25 draws it at 2.5.
    Vec3 position = glm::mix(previousPosition_, node.LocalPosition(), alpha);
    Quat rotation = glm::slerp(previousRotation_, node.LocalRotation(), alpha);
    Vec3 scale = glm::mix(previousScale_, node.LocalScale(), alpha);
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

void Interpolated::OnEnable() {
    // Without this the first picture would blend from the default pose, or from one left by an
    // earlier enable.
    Snap();
    system_ = &GetEngine()->Service<RenderSystem>();
    system_->AddInterpolated(*this);
}

void Interpolated::OnDisable() {
    if (system_) {
        system_->RemoveInterpolated(*this);
        system_ = nullptr;
    }
}

Mat4 DrawLocalMatrix(const Node& node, float alpha) {
    for (const auto& component : node.Components()) {
        // A disabled marker is passed over, which leaves the node's stepped matrix.
        if (auto* marked = dynamic_cast<const Interpolated*>(component.get()); marked && marked->Enabled()) {
            return marked->DrawLocalMatrix(alpha);
        }
    }
    return node.LocalMatrix();
}

Mat4 DrawWorldMatrix(const Node& node, float alpha) {
    Mat4 local = DrawLocalMatrix(node, alpha);
    return node.Parent() ? DrawWorldMatrix(*node.Parent(), alpha) * local : local;
}

Mat4 CameraDrawMatrix(const Camera& camera, float alpha) {
    const Node& node = camera.GetNode();
    Mat4 local = DrawLocalMatrix(node, alpha);
    if (const auto& drawnAt = camera.DrawnLocalPosition()) {
        // Column 3 holds the translation, so rotation and scale stay as blended while this
        // position is used without blending.
        local[3] = Vec4(*drawnAt, 1);
    }
    return node.Parent() ? DrawWorldMatrix(*node.Parent(), alpha) * local : local;
}

}  // namespace eng
