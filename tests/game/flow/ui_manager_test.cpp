/*
 * Exercises UIManager on a small scene with one UI root and one manager, following the list of
 * registered screens, lstAllUI. Registering adds an entry, closing all destroys the listed screens
 * and empties the list, and opening a screen places a fresh copy under the root without listing
 * it. The manager finds that root through the static UIGetRoot::objUIRoot, so the root has to
 * exist before a screen can open. The last test converts a point from world to UI and back through
 * the main camera.
 */
#include "game/flow/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_root.h"
#include "game/flow/ui_get_root.h"

namespace rr {
namespace {

class UIManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Node& ui = engine.CreateRoot("UI");
        // A layer other than the template's 0, so a copy that failed to take over the root's layer
        // would show.
        ui.SetLayer(5);
        ui.AddComponent<eng::UIRoot>();
        // The tests use objUIRoot and _instance before any tick, so both have to be set as soon as
        // the components are added.
        ui.AddComponent<UIGetRoot>();
        manager = &engine.CreateRoot("UIManager").AddComponent<UIManager>();
    }
    // A screen template that puts itself off-centre, rotated, scaled and on layer 0.
    static UIManager::ScreenTemplate Screen(const std::string& name) {
        // The name is captured by value because the template runs after Screen has returned. Each
        // call builds a new node and hands its ownership to the caller.
        return [name] {
            auto node = std::make_unique<eng::Node>(name);
            node->SetLocalPosition({30, 40, 0});
            node->SetLocalScale({2, 2, 2});
            node->CreateChild("Content");
            return node;
        };
    }
    // The parent owns the node; the manager's list holds a plain pointer to it.
    eng::Node& Registered(const std::string& name) {
        eng::Node& node = UIGetRoot::objUIRoot->CreateChild(name);
        manager->AddToUImanager(&node);
        return node;
    }

    eng::LogCapture log;
    eng::Engine engine;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, IsTheInstanceWithAnEmptyListAndTheRootIsKnown) {
    EXPECT_EQ(UIManager::_instance, manager);
    EXPECT_TRUE(manager->lstAllUI.empty());
    EXPECT_EQ(UIGetRoot::objUIRoot, engine.Find("UI"));
}

TEST_F(UIManagerTest, ClosingAllOfAnEmptyListDoesNothing) {
    const size_t children = UIGetRoot::objUIRoot->ChildCount();
    manager->CloseAllOpenedUI();
    engine.Tick(0.02);
    EXPECT_TRUE(manager->lstAllUI.empty());
    EXPECT_EQ(UIGetRoot::objUIRoot->ChildCount(), children);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIManagerTest, AScreenRegisteredTwiceIsDestroyedAndTheListEmptied) {
    eng::Node& screen = Registered("Twice");
    // The list does not filter duplicates: two screens give three entries, and closing has to cope
    // with meeting the same screen again after destroying it.
    manager->AddToUImanager(&screen);
    Registered("Other");
    ASSERT_EQ(manager->lstAllUI.size(), 3u);
    manager->CloseAllOpenedUI();
    EXPECT_TRUE(manager->lstAllUI.empty());
    // Outside a frame the screens are gone at once, with no tick needed.
    EXPECT_EQ(engine.Find("UI/Twice"), nullptr);
    EXPECT_EQ(engine.Find("UI/Other"), nullptr);
}

TEST_F(UIManagerTest, ClosingInsideAFrameDestroysAtItsEnd) {
    class Closer : public eng::Behaviour {
      public:
        // Runs in the middle of a tick, where destruction is put off to the end of the frame, so
        // the second entry for the screen is reached while its node still exists.
        void Update() override { UIManager::_instance->CloseAllOpenedUI(); }
    };
    eng::Node& screen = Registered("Screen");
    manager->AddToUImanager(&screen);
    engine.CreateRoot("Closer").AddComponent<Closer>();
    engine.Tick(0.02);
    EXPECT_EQ(engine.Find("UI/Screen"), nullptr);
    EXPECT_TRUE(manager->lstAllUI.empty());
}

TEST_F(UIManagerTest, AnOpenedCopyIsNotRegisteredSoTheNextOpenLeavesIt) {
    eng::Node* first = manager->LoadOpenUIAndCloseOtherUI(Screen("Popup"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager->lstAllUI.empty());
    eng::Node* second = manager->LoadOpenUIAndCloseOtherUI(Screen("Popup"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The first copy was not in the list, so the second open had nothing to close and both stand.
    EXPECT_EQ(UIGetRoot::objUIRoot->ChildCount(), 2u);

    // Once registered, the second copy is closed by the next open, while the unregistered first
    // one stays.
    manager->AddToUImanager(second);
    eng::Node* third = manager->LoadOpenUIAndCloseOtherUI(Screen("Popup"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(UIGetRoot::objUIRoot->ChildCount(), 2u);  // the first and the third
    EXPECT_EQ(UIGetRoot::objUIRoot->Child(0), first);
    EXPECT_EQ(UIGetRoot::objUIRoot->Child(1), third);
}

TEST_F(UIManagerTest, ACopyIsPlacedUnderTheRootWithAResetPlacementAndTheRootsLayer) {
    manager->LoadOpenUI(Screen("Popup"));
    eng::Node* copy = engine.Find("UI/Popup");
    ASSERT_NE(copy, nullptr);
    // The template's position of 30, 40 and scale of 2 are overwritten, and layer 5 reaches the
    // child as well as the copy itself.
    EXPECT_EQ(copy->LocalPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(copy->LocalScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->FindChild("Content")->Layer(), 5);
    EXPECT_TRUE(manager->lstAllUI.empty());
}

TEST_F(UIManagerTest, AScreenClosedByItselfStaysAsADestroyedEntryUntilRemoved) {
    eng::Node& a = Registered("A");
    eng::Node& b = Registered("B");
    manager->JustCloseUI(&a);
    ASSERT_EQ(manager->lstAllUI.size(), 2u);
    // The slot is set to null instead of being erased, so code that walks the list must expect
    // null entries.
    EXPECT_EQ(manager->lstAllUI[0], nullptr);
    EXPECT_EQ(manager->lstAllUI[1], &b);
    // Passing null matches the emptied slot and so clears it out.
    manager->RemoveFromUImanager(nullptr);
    ASSERT_EQ(manager->lstAllUI.size(), 1u);
    EXPECT_EQ(manager->lstAllUI[0], &b);
}

TEST_F(UIManagerTest, RemovingTakesTheFirstEntryOnlyAndIgnoresStrangers) {
    eng::Node& a = Registered("A");
    eng::Node& b = Registered("B");
    manager->AddToUImanager(&a);
    eng::Node stranger("Stranger");
    manager->RemoveFromUImanager(&stranger);
    EXPECT_EQ(manager->lstAllUI.size(), 3u);
    manager->RemoveFromUImanager(&a);
    // From a, b, a the first a goes, which leaves b, a with the order kept.
    EXPECT_EQ(manager->lstAllUI, (std::vector<eng::Node*>{&b, &a}));
}

TEST_F(UIManagerTest, WithoutARootOrATemplateNothingOpensAndOneLineSaysWhy) {
    // Tried while the root still exists, so the missing template is the one possible reason for
    // the log line.
    manager->LoadOpenUI(nullptr);
    EXPECT_EQ(log.Count("the screen template builds nothing"), 1);
    // Destroying the root also clears the static pointer, which is how the manager can tell that
    // there is no root.
    engine.Destroy(*engine.Find("UI"));
    EXPECT_EQ(UIGetRoot::objUIRoot, nullptr);
    EXPECT_EQ(manager->LoadOpenUIAndCloseOtherUI(Screen("Popup")), nullptr);
    EXPECT_EQ(log.Count("the scene has no UIGetRoot"), 1);
}

TEST_F(UIManagerTest, WorldAndUIPointsConvertThroughTheScreen) {
    eng::Node& rig = engine.CreateRoot("Main Camera");
    rig.SetTag("MainCamera");
    rig.SetPosition({3, 2, -45});
    rig.AddComponent<eng::Camera>();
    const eng::Vec3 world(5, 4, 0);
    const eng::Vec3 ui = manager->WorldToUI(world);
    EXPECT_EQ(ui.z, 0);
    EXPECT_GT(ui.x, 540);  // right of the camera: right of the middle
    EXPECT_LT(ui.y, 960);  // above the camera: above the middle (y runs down)
    const eng::Vec3 back = manager->UIToWorld(ui);
    // One unit in front of the camera, on the ray through the same screen point.
    EXPECT_NEAR(back.z, -44, 1e-3);
    // The camera is 45 units from the plane of the world point, and the returned point is 1 unit
    // away on the same ray, so its offset is 1/45 of the original: x is 2/45 from the camera, and
    // times 45 gives 5 - 3 = 2 again.
    EXPECT_NEAR((back.x - 3) * 45, world.x - 3, 1e-2);
    EXPECT_NEAR((back.y - 2) * 45, world.y - 2, 1e-2);
}

}  // namespace
}  // namespace rr
