/*
 * Checks that AddChild puts the node a factory makes under a parent with a reset local placement
 * and the parent's layer, and adds nothing if there is no node.
 */
#include "engine/ui/ui_add_child.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"

namespace eng {
namespace {

TEST(UIAddChildTest, CopyTakesResetPlacementAndTheParentsLayer) {
    Engine engine;
    Node& parent = engine.CreateRoot("UI Root");
    parent.SetLayer(5);
    parent.SetLocalPosition({10, 20, 0});
    // Position, rotation and scale all differ from the defaults, so a reset that missed one would
    // show.
    auto factory = [] {
        auto screen = std::make_unique<Node>("Screen");
        screen->SetLocalPosition({300, 400, 2});
        screen->SetLocalEulerAngles({0, 0, 30});
        screen->SetLocalScale({3, 3, 3});
        screen->CreateChild("Title");
        return screen;
    };
    Node* child = AddChild(parent, factory);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_EQ(child->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_NEAR(glm::angle(child->LocalRotation()), 0, 1e-6f);
    EXPECT_EQ(child->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(child->Layer(), 5);
    // The layer has to reach the descendants as well as the new child.
    EXPECT_EQ(child->FindChild("Title")->Layer(), 5);

    EXPECT_EQ(AddChild(parent, nullptr), nullptr);
    EXPECT_EQ(AddChild(parent, [] { return std::unique_ptr<Node>(); }), nullptr);
    // The two failed calls must leave the parent with just the first child.
    EXPECT_EQ(parent.ChildCount(), 1u);
}

}  // namespace
}  // namespace eng
