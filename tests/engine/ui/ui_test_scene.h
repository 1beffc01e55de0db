#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/engine.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"

namespace eng {

// An engine with one UI root and helpers to place controls. With no render target a screen pixel is a
// design unit, so pointer positions below are design points with y flipped.
class UITestScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ui_ = &engine_.Service<UISystem>();
        root_ = &engine_.CreateRoot("UI Root");
        root_->AddComponent<UIRoot>();
    }

    // A node with a rectangle of `size` centred at design point `centre` (when placed under the root).
    Node& AddRect(Node& parent, const std::string& name, const Vec2& centre, const Vec2& size) {
        Node& node = parent.CreateChild(name);
        auto& rect = node.AddComponent<UIRect>();
        rect.SetSize(size);
        if (parent.GetComponent<UIRoot>()) {
            rect.SetAnchor({0, 0});
        }
        node.SetLocalPosition(Vec3(centre, 0));
        return node;
    }

    // A pressable button counting its clicks in `clicks`.
    Node& AddButton(Node& parent, const std::string& name, const Vec2& centre, const Vec2& size,
                    int& clicks) {
        Node& node = AddRect(parent, name, centre, size);
        node.AddComponent<UIBoxCollider>();
        node.AddComponent<UIButton>().AddOnClick([&clicks](UIButton&) { ++clicks; });
        return node;
    }

    void PointAt(const Vec2& design) { engine_.GetInput().SetPointerPosition(ui_->DesignToScreen(design)); }

    // One frame with a press and a release at `design`.
    void Tap(const Vec2& design) {
        PointAt(design);
        engine_.GetInput().Press();
        engine_.GetInput().Release();
        engine_.Tick(1.0 / 60);
    }

    Engine engine_;
    UISystem* ui_ = nullptr;
    Node* root_ = nullptr;
};

}  // namespace eng
