/*
 * Loads components from short JSON texts through the loaders that RegisterUiLoaders puts in a
 * registry, and checks the fields they end up with or the line logged when a value is refused.
 * Load looks up the loader by type name, parses the text and runs the loader on the fixture's one
 * node. A checkmark named in the JSON is linked only once ResolveAll runs on the context, so the
 * toggle tests create the child first and resolve after loading.
 */
#include "engine/ui/ui_loaders.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/load_context.h"
#include "engine/scene/engine.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"

namespace eng {
namespace {

class UILoadersTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterUiLoaders(registry_); }

    // Returns null in three cases: no loader of that name, which also fails the test, a loader
    // that refused its input, and a component that is not a T. With T as Component the last cannot
    // happen, so null from a loader that was found means a refusal.
    template <typename T>
    T* Load(std::string_view type, const char* json) {
        const ComponentLoader* loader = registry_.Find(type);
        EXPECT_NE(loader, nullptr) << type;
        if (!loader) {
            return nullptr;
        }
        // Kept in a member, not a local, so the parsed text still exists when ResolveAll runs
        // after this call has returned.
        json_ = nlohmann::json::parse(json);
        // The file name and the path within it are there for error messages; the refusal test
        // looks for menu.json in the logged line.
        FieldReader fields(json_, "menu.json", "/objects/0/components/0");
        return dynamic_cast<T*>((*loader)(node_, fields, context_));
    }

    ComponentRegistry registry_;
    // Declared ahead of node_ and context_, which are built from it: members are initialised in
    // the order they are declared.
    Engine engine_;
    Node& node_ = engine_.CreateRoot("Menu");
    LoadContext context_{&engine_};
    nlohmann::json json_;
};

TEST_F(UILoadersTest, ControlsTakeTheirFields) {
    auto* label = Load<UILabel>("UILabel", R"({"size": [300, 80], "pivot": [0, 0.5], "anchor": [1, 0],
        "alpha": 0.5, "text": "Lv.3", "fontSize": 64, "color": "#FF000080", "alignment": "MiddleLeft",
        "bold": true})");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Size(), Vec2(300, 80));
    EXPECT_EQ(label->Pivot(), Vec2(0, 0.5f));
    EXPECT_EQ(label->Anchor(), Vec2(1, 0));
    EXPECT_FLOAT_EQ(label->Alpha(), 0.5f);
    EXPECT_EQ(label->Text(), "Lv.3");
    EXPECT_FLOAT_EQ(label->FontSize(), 64);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleLeft);
    EXPECT_TRUE(label->Bold());
    EXPECT_FLOAT_EQ(label->GetColor().r, 1);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(label->GetColor().a, 0.5f, 0.01f);

    auto* sprite = Load<UISprite>("UISprite", R"({"size": [100, 100], "sprite": "T3", "cornerRadius": 8})");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), "T3");
    EXPECT_FLOAT_EQ(sprite->CornerRadius(), 8);

    auto* bar =
        Load<UIProgressBar>("UIProgressBar", R"({"size": [400, 30], "value": 2, "backColor": [0, 0, 0]})");
    ASSERT_NE(bar, nullptr);
    // A value past the end is held at 1 here, not refused as an out of range duration is.
    EXPECT_FLOAT_EQ(bar->Value(), 1);

    auto* collider = Load<UIBoxCollider>("UIBoxCollider", R"({"size": [120, 40], "center": [0, 10]})");
    ASSERT_NE(collider, nullptr);
    // Centre minus half the size: (0, 10) - (60, 20) = (-60, -10).
    EXPECT_EQ(collider->Box().min, Vec2(-60, -10));

    auto* button = Load<UIButton>("UIButton", R"({"pressedTint": [0.5, 0.5, 0.5]})");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->PressedTint().g, 0.5f);

    auto* root = Load<UIRoot>("UIRoot", R"({"depth": 3})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Depth(), 3);
}

TEST_F(UILoadersTest, TweenersTakeTheirTimings) {
    auto* alpha = Load<TweenAlpha>(
        "TweenAlpha", R"({"from": 1, "to": 0, "duration": 0.5, "delay": 1.2, "ease": "OutQuad"})");
    ASSERT_NE(alpha, nullptr);
    EXPECT_FLOAT_EQ(alpha->From(), 1);
    EXPECT_FLOAT_EQ(alpha->To(), 0);
    EXPECT_FLOAT_EQ(alpha->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(alpha->Delay(), 1.2f);
    EXPECT_EQ(alpha->GetEase(), Ease::OutQuad);

    auto* scale = Load<TweenScale>("TweenScale", R"({"from": [0, 0, 0], "to": [1, 1, 1], "duration": 0.3})");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->From(), Vec3(0, 0, 0));
}

TEST_F(UILoadersTest, ToggleFindsItsCheckmark) {
    Node& mark = node_.CreateChild("Mark");
    auto* toggle = Load<UIToggle>("UIToggle", R"({"value": true, "checkmark": "Mark"})");
    ASSERT_NE(toggle, nullptr);
    // The JSON gives the checkmark by name only, and the link is made here; Mark has to exist
    // under the node by now.
    context_.ResolveAll(node_);
    EXPECT_EQ(toggle->Checkmark(), &mark);
    EXPECT_TRUE(mark.ActiveSelf());
}

// The checkmark is set through the toggle, so that it shows the toggle's value from the start.
TEST_F(UILoadersTest, AnOffToggleHidesItsCheckmarkOnceResolved) {
    Node& mark = node_.CreateChild("Mark");
    auto* toggle = Load<UIToggle>("UIToggle", R"({"value": false, "checkmark": "Mark"})");
    ASSERT_NE(toggle, nullptr);
    // Loading alone leaves the mark as it was; it is switched off when the reference is resolved.
    EXPECT_TRUE(mark.ActiveSelf());
    context_.ResolveAll(node_);
    EXPECT_EQ(toggle->Checkmark(), &mark);
    EXPECT_FALSE(mark.ActiveSelf());
}

// Values at their bounds load; one step past them is refused above.
TEST_F(UILoadersTest, ValuesAtTheirBoundsLoad) {
    // One capture spans the whole test, so the single line expected at the end also shows that the
    // values at their bounds logged nothing.
    LogCapture log;
    EXPECT_NE(Load<TweenAlpha>("TweenAlpha", R"({"duration": 10, "delay": 10})"), nullptr);
    auto* collider = Load<UIBoxCollider>("UIBoxCollider", R"({"size": [1920, 0], "center": [-1920, 1920]})");
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Size(), Vec2(1920, 0));
    EXPECT_NE(Load<UILabel>("UILabel", R"({"fontSize": 1000, "minFontSize": 1000})"), nullptr);
    const std::string longest(1000, 'W');
    auto* label = Load<UILabel>("UILabel", (R"({"text": ")" + longest + R"("})").c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), longest);
    // One more W makes 1001 bytes, a step past the limit, and the label is refused rather than cut
    // short.
    EXPECT_EQ(Load<UILabel>("UILabel", (R"({"text": ")" + longest + R"(W"})").c_str()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("text: must be at most 1000 bytes long, found 1001"), std::string::npos)
        << log.Lines()[0];
}

TEST_F(UILoadersTest, BadValuesAreReportedAndTheControlSkipped) {
    struct Case {
        const char* type;
        const char* json;
        const char* logged;
    };
    // The third field is a piece of the expected message, at times no more than the field's name.
    // The font sizes differ at the low end: fontSize starts at 0.001, so 0 is refused, while
    // minFontSize may be 0.
    const Case cases[] = {
        {"UILabel", R"({"fontSize": 0})", "fontSize"},
        {"UILabel", R"({"alignment": "Centre"})", "unknown name \"Centre\""},
        {"UISprite", R"({"size": [-1, 10]})", "size"},
        {"UISprite", R"({"size": "big"})", "size"},
        {"TweenAlpha", R"({"ease": "Wobble"})", "ease"},
        {"TweenAlpha", R"({"duration": -1})", "duration: must lie within 0..10, found -1"},
        {"TweenAlpha", R"({"duration": 10.01})", "duration: must lie within 0..10, found 10.01"},
        {"TweenScale", R"({"delay": 1e10})", "delay: must lie within 0..10, found 1e+10"},
        {"UIBoxCollider", R"({"size": [1920.5, 10]})", "size: must lie within 0..1920, found 1920.5"},
        {"UIBoxCollider", R"({"size": [10, -1]})", "size: must lie within 0..1920, found -1"},
        {"UIBoxCollider", R"({"center": [0, 1921]})", "center: must lie within -1920..1920, found 1921"},
        {"UILabel", R"({"minFontSize": 1001})", "minFontSize: must lie within 0..1000, found 1001"},
        {"TweenScale", R"({"to": 2})", "to"},
        {"UIToggle", R"({"value": "yes"})", "value"},
        {"UILabel", R"({"overflow": "wrap"})", "overflow: must be \"shrink\" or \"overflow\""},
        {"UILabel", R"({"text": 7})", "text: expected string, found number 7"},
        {"UISprite", R"({"size": [1, -0.5]})", "size: must not be negative"},
        {"UISprite", R"({"color": "red"})", "color: expected colour"},
        {"UIProgressBar", R"({"value": "full"})", "value: expected number"},
        {"UIRoot", R"({"depth": 1.5})", "depth: expected integer, found number 1.5"},
        {"UIButton", R"({"pressedTint": [1, 1]})", "pressedTint: expected colour"},
        {"TweenAlpha", R"({"ease": "Wobble"})", "ease: unknown name \"Wobble\""},
        {"UILabel", R"({"fontSize": 1000.01})", "fontSize: must lie within 0.001..1000, found 1000.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh capture for each case keeps the count at one line; the test stops before reading
        // Lines()[0] if there is none.
        LogCapture log;
        // A refused component must not stay behind on the node, so the count is compared and not
        // just the returned pointer.
        const size_t before = node_.Components().size();
        EXPECT_EQ(Load<Component>(c.type, c.json), nullptr);
        EXPECT_EQ(node_.Components().size(), before);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("menu.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace eng
