#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"

namespace eng {

// A headless picture of a quarter of the design size (one pixel per four design units) with a UI root.
class UIDrawScene : public ::testing::Test {
  protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;
    static constexpr Color kBackground{0, 0, 0.5f, 1};

    void SetUp() override {
        render_ = &engine_.Service<RenderSystem>();
        ASSERT_TRUE(render_->OpenHeadless(kWidth, kHeight));
        render_->SetClearColor(kBackground);
        ui_ = &engine_.Service<UISystem>();
        root_ = &engine_.CreateRoot("UI Root");
        root_->AddComponent<UIRoot>();
    }

    // A node whose rectangle of `size` is centred at the design point `centre`.
    template <typename Widget>
    Widget& Add(Node& parent, const std::string& name, const Vec2& centre, const Vec2& size) {
        Node& node = parent.CreateChild(name);
        auto& widget = node.AddComponent<Widget>();
        widget.SetSize(size);
        if (parent.GetComponent<UIRoot>()) {
            widget.SetAnchor({0, 0});
        }
        node.SetLocalPosition(Vec3(centre, 0));
        return widget;
    }

    Image Frame() {
        engine_.Tick(1.0 / 60);
        return render_->Capture();
    }

    // The pixel under a design point.
    static Color At(const Image& image, const Vec2& design) {
        return image.At(static_cast<int>(design.x / 4), static_cast<int>(design.y / 4));
    }

    static bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
               std::abs(a.b - b.b) < tolerance;
    }

    Engine engine_;
    RenderSystem* render_ = nullptr;
    UISystem* ui_ = nullptr;
    Node* root_ = nullptr;
};

}  // namespace eng
