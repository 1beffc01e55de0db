/*
 * Keeps the UI system's list of roots in step with each root's enabled state and depth.
 */
#include "engine/ui/ui_root.h"

#include "engine/io/scene_fields.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"

namespace eng {

UIBox UIRoot::DesignBox() {
    return {{0, 0}, {RenderSystem::kDesignWidth, RenderSystem::kDesignHeight}};
}

void UIRoot::SetDepth(int depth) {
    depth_ = depth;
    // An inactive root needs no sorting now, because AddRoot sorts when it is enabled.
    if (IsActiveAndEnabled()) {
        GetEngine()->Service<UISystem>().SortRoots();
    }
}

void UIRoot::OnEnable() {
    GetEngine()->Service<UISystem>().AddRoot(*this);
}

void UIRoot::OnDisable() {
    // With no UI system found there is no list to leave.
    if (auto* ui = GetEngine()->FindService<UISystem>()) {
        ui->RemoveRoot(*this);
    }
}

std::span<const SceneField<UIRoot>> UIRoot::SceneFields() {
    static constexpr std::array kFields{
        Optional<&UIRoot::SetDepth>("depth",
                                    "roots of greater depth are drawn over and take presses first "
                                    "(optional)"),
    };
    return kFields;
}

}  // namespace eng
