/*
 * Keeps the UI system's set of colliders in step with which ones are enabled, and works out the
 * box a press is tested against.
 */
#include "engine/ui/ui_box_collider.h"

#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_bounds.h"
#include "engine/ui/ui_system.h"

namespace eng {

UIBox UIBoxCollider::Box() const {
    // Only a size of zero on both axes falls back to the rectangle, and the centre offset is then
    // ignored.
    if (size_ == Vec2(0, 0)) {
        if (const auto* rect = GetNode().GetComponent<UIRect>()) {
            return rect->LocalBox();
        }
    }
    // Size (200, 100) around centre (10, 0) spans (-90, -50) to (110, 50).
    return {center_ - 0.5f * size_, center_ + 0.5f * size_};
}

void UIBoxCollider::OnEnable() {
    GetEngine()->Service<UISystem>().AddCollider(*this);
}

void UIBoxCollider::OnDisable() {
    // Unlike enabling, this copes with the engine or the UI system being gone already, when there
    // is nothing left to unregister from.
    if (Engine* engine = GetEngine()) {
        if (auto* ui = engine->FindService<UISystem>()) {
            ui->ForgetCollider(*this);
        }
    }
}

std::span<const SceneField<UIBoxCollider>> UIBoxCollider::SceneFields() {
    static constexpr std::array kFields{
        Optional<&UIBoxCollider::SetSize>("size",
                                          "width and height of the area that takes presses, design pixels "
                                          "(optional)",
                                          UIBounds::kColliderSize),
        Optional<&UIBoxCollider::SetCenter>("center", "its centre from the node, design pixels (optional)",
                                            UIBounds::kColliderCenter),
    };
    return kFields;
}

}  // namespace eng
