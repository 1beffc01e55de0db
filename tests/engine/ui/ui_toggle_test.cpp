/*
 * Checks that a toggle keeps its checkmark node's active state in step with its value, and that
 * listeners hear real changes whether they come from code or from a click.
 */
#include "engine/ui/ui_toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"

namespace eng {
namespace {

TEST(UIToggleTest, CheckmarkFollowsTheValueAndListenersHearChangesOnly) {
    Engine engine;
    Node& node = engine.CreateRoot("Choose");
    Node& mark = node.CreateChild("Mark");
    auto& toggle = node.AddComponent<UIToggle>();
    toggle.SetCheckmark(&mark);
    EXPECT_FALSE(mark.ActiveSelf()) << "off at the start";

    std::vector<bool> heard;
    toggle.AddOnChange([&](UIToggle& t) { heard.push_back(t.Value()); });
    toggle.SetValue(true);
    // Repeats the value already set, which must stay silent: `heard` ends with one true for both
    // calls and one false for the click.
    toggle.SetValue(true);
    EXPECT_TRUE(mark.ActiveSelf());
    toggle.Click();
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    toggle.SetEnabled(false);
    toggle.Click();
    EXPECT_FALSE(toggle.Value()) << "a disabled toggle ignores clicks";
    toggle.SetValue(true);
    EXPECT_TRUE(toggle.Value()) << "code still sets it";
}

}  // namespace
}  // namespace eng
