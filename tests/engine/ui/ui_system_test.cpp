/*
 * Checks where a design point lands among the controls and what presses do to them. The raycast
 * tests build a tree and ask for the collider at a point; the click tests queue presses and
 * releases on the engine's Input, and a Tick lets the UI system work through them ahead of the
 * behaviours' Update. A press the UI neither takes nor absorbs is left for the world, which
 * WorldProbe plays by reading PointerDownInWorld. A click that closes its own control starts a
 * spell of kAbsorbSeconds, so a test that wants its next press to count ticks past that first.
 */
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/render_system.h"
#include "engine/ui/ui_toggle.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace eng {
namespace {

constexpr Vec2 kCentre{200, 300};
// Around kCentre this covers 150..250 by 270..330 in design units.
constexpr Vec2 kSize{100, 60};

class UIRaycastTest : public UITestScene {};

TEST_F(UIRaycastTest, OnlyActivePressableControlsAreHit) {
    struct Case {
        const char* what;
        std::function<void(Node& group, Node& control)> change;
        Vec2 point;
        bool hit;
    };
    // The collider and the active state of the nodes decide a hit: a disabled button or an alpha
    // of 0 leaves the control in the way, while a disabled collider or an inactive parent takes it
    // out. With a half size of (50, 30), an offset of (49, 29) is inside and (51, 0) is not.
    const Case cases[] = {
        {"plain control", [](Node&, Node&) {}, kCentre, true},
        {"near its edge", [](Node&, Node&) {}, kCentre + Vec2(49, 29), true},
        {"just outside", [](Node&, Node&) {}, kCentre + Vec2(51, 0), false},
        {"inactive control", [](Node&, Node& c) { c.SetActive(false); }, kCentre, false},
        {"inactive parent", [](Node& g, Node&) { g.SetActive(false); }, kCentre, false},
        {"disabled collider", [](Node&, Node& c) { c.GetComponent<UIBoxCollider>()->SetEnabled(false); },
         kCentre, false},
        {"disabled button, collider on",
         [](Node&, Node& c) { c.GetComponent<UIButton>()->SetEnabled(false); }, kCentre, true},
        {"fully faded", [](Node&, Node& c) { c.GetComponent<UIRect>()->SetAlpha(0); }, kCentre, true},
        {"parent scaled twice",
         [](Node& g, Node&) {
             // Twice the size makes the half width 100, so a point 90 from the centre, a miss at
             // scale 1, is now inside.
             g.SetLocalScale({2, 2, 1});
         },
         kCentre + Vec2(90, 0), true},
        {"parent scaled flat",
         [](Node& g, Node&) {
             // Flattened to nothing, the control has no area, and even its centre misses.
             g.SetLocalScale({0, 0, 1});
         },
         kCentre, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The group sits at the control's centre so that scaling it keeps the control centred.
        Node& group = AddRect(*root_, "Group", kCentre, {0, 0});
        int clicks = 0;
        Node& control = AddButton(group, "Control", {0, 0}, kSize, clicks);
        c.change(group, control);
        UIBoxCollider* hit = ui_->Raycast(c.point);
        EXPECT_EQ(hit, c.hit ? control.GetComponent<UIBoxCollider>() : nullptr);
        // No Tick follows, yet the next case may expect a miss at the same point: a destroyed
        // control must stop being hit at once.
        engine_.Destroy(group);
    }
}

TEST_F(UIRaycastTest, DisabledRootHidesItsTree) {
    int clicks = 0;
    AddButton(*root_, "Control", kCentre, kSize, clicks);
    // Switches off the component, not the node, so the control itself stays active and enabled
    // throughout.
    root_->GetComponent<UIRoot>()->SetEnabled(false);
    EXPECT_EQ(ui_->Raycast(kCentre), nullptr);
    root_->GetComponent<UIRoot>()->SetEnabled(true);
    EXPECT_NE(ui_->Raycast(kCentre), nullptr);
}

TEST_F(UIRaycastTest, ControlSwitchedOffAndOnAgainIsHitAgain) {
    int clicks = 0;
    Node& control = AddButton(*root_, "Control", kCentre, kSize, clicks);
    auto* collider = control.GetComponent<UIBoxCollider>();
    // No Tick runs in the loop, so a switch must count for the very next Raycast; the second round
    // shows that coming back works more than once.
    for (int round = 0; round < 2; ++round) {
        collider->SetEnabled(false);
        EXPECT_EQ(ui_->Raycast(kCentre), nullptr);
        collider->SetEnabled(true);
        EXPECT_EQ(ui_->Raycast(kCentre), collider);
        root_->SetActive(false);
        EXPECT_EQ(ui_->Raycast(kCentre), nullptr);
        root_->SetActive(true);
        EXPECT_EQ(ui_->Raycast(kCentre), collider);
    }
    engine_.Destroy(control);
    // A full frame passes after the removal; a collider left behind in the system's records would
    // show up in the Raycast below.
    engine_.Tick(0.02);
    EXPECT_EQ(ui_->Raycast(kCentre), nullptr);
}

TEST_F(UIRaycastTest, OverlappingControlsGiveTheTopMost) {
    int clicks = 0;
    Node& under = AddButton(*root_, "Under", kCentre, kSize, clicks);
    // Under spans 150..250 and Over 170..270 across, so kCentre lies in both and a point 40 to the
    // left, at 160, in Under only.
    Node& over = AddButton(*root_, "Over", kCentre + Vec2(20, 0), kSize, clicks);
    EXPECT_EQ(ui_->Raycast(kCentre)->GetNode().Name(), "Over") << "a later sibling is drawn over";
    EXPECT_EQ(ui_->Raycast(kCentre - Vec2(40, 0))->GetNode().Name(), "Under");

    // The order goes through a node's whole subtree before its next sibling: Under, Child, Over.
    // Child therefore beats its parent but not Over.
    AddButton(under, "Child", {0, 0}, {10, 10}, clicks);
    EXPECT_EQ(ui_->Raycast(kCentre)->GetNode().Name(), "Over") << "the child is under the later sibling";
    over.SetActive(false);
    EXPECT_EQ(ui_->Raycast(kCentre)->GetNode().Name(), "Child") << "a child is drawn over its parent";

    // A second tree of higher depth, made before the first was, covers it.
    Node& popup = engine_.CreateRoot("Popup Root");
    popup.AddComponent<UIRoot>().SetDepth(5);
    AddButton(popup, "Popup", kCentre, kSize, clicks);
    EXPECT_EQ(ui_->Raycast(kCentre)->GetNode().Name(), "Popup");
    // A tree's depth outweighs the order inside the trees, and changing it takes effect without a
    // new frame.
    popup.GetComponent<UIRoot>()->SetDepth(-1);
    EXPECT_EQ(ui_->Raycast(kCentre)->GetNode().Name(), "Child");
}

TEST_F(UIRaycastTest, AnchorsAndPivotsPlaceNodes) {
    // A panel whose top-left corner is at (100, 200): pivot at its corner, anchored to the design area's.
    Node& panel = root_->CreateChild("Panel");
    auto& panelRect = panel.AddComponent<UIRect>();
    panelRect.SetSize({400, 300});
    panelRect.SetPivot({0, 0});
    panelRect.SetAnchor({0, 0});
    panel.SetLocalPosition({100, 200, 0});

    struct Case {
        Vec2 anchor;
        Vec3 local;
        Vec2 expected;
    };
    // The result is the panel's corner plus anchor times size plus local offset. For the third
    // case: (100, 200) + (200, 150) + (10, -20) = (310, 330).
    const Case cases[] = {
        {{0, 0}, {0, 0, 0}, {100, 200}},
        {{1, 1}, {0, 0, 0}, {500, 500}},
        {{0.5f, 0.5f}, {10, -20, 0}, {310, 330}},
        {{1, 0}, {-50, 25, 0}, {450, 225}},
    };
    for (const Case& c : cases) {
        Node& child = panel.CreateChild("Child");
        child.AddComponent<UIRect>().SetAnchor(c.anchor);
        child.SetLocalPosition(c.local);
        // The fourth component of 1 makes the matrix's translation count, so this is where the
        // node's own origin lands.
        const glm::vec4 origin = ui_->DesignMatrix(child) * glm::vec4(0, 0, 0, 1);
        EXPECT_NEAR(origin.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(origin.y, c.expected.y, 1e-3f);
        engine_.Destroy(child);
    }
    // The design area's centre anchors children without a rectangle of their own.
    Node& loose = root_->CreateChild("Loose");
    const glm::vec4 origin = ui_->DesignMatrix(loose) * glm::vec4(0, 0, 0, 1);
    EXPECT_FLOAT_EQ(origin.x, RenderSystem::kDesignWidth / 2);
    EXPECT_FLOAT_EQ(origin.y, RenderSystem::kDesignHeight / 2);
}

class UIClickTest : public UITestScene {};

TEST_F(UIClickTest, ReleaseOverTheControlPressedClicksIt) {
    int a = 0, b = 0;
    AddButton(*root_, "A", {200, 300}, kSize, a);
    AddButton(*root_, "B", {600, 300}, kSize, b);
    Input& input = engine_.GetInput();

    PointAt({200, 300});
    input.Press();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(a, 0) << "no click on the way down";
    // The system holds on to the control the press went down on until the release, which clicks
    // only if it comes over that same control.
    EXPECT_EQ(ui_->PressedControl()->GetNode().Name(), "A");
    input.Release();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(ui_->PressedControl(), nullptr);

    // Down on A, up on B: neither.
    input.Press();
    engine_.Tick(1.0 / 60);
    PointAt({600, 300});
    input.Release();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Down and up within one frame.
    Tap({600, 300});
    EXPECT_EQ(b, 1);
    // Open ground: the sum stays at the two clicks made so far.
    Tap({900, 900});
    EXPECT_EQ(a + b, 2);
}

TEST_F(UIClickTest, ControlMadeUnpressableWhileHeldIsNotClicked) {
    int clicks = 0;
    Node& button = AddButton(*root_, "A", kCentre, kSize, clicks);
    PointAt(kCentre);
    engine_.GetInput().Press();
    engine_.Tick(1.0 / 60);
    // Off and on again with no Tick between. A check made only at the release would find the
    // collider enabled and click; being unpressable once must end the press for good.
    button.GetComponent<UIBoxCollider>()->SetEnabled(false);
    button.GetComponent<UIBoxCollider>()->SetEnabled(true);
    engine_.GetInput().Release();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIClickTest, ClickReachesBehavioursBeforeTheirUpdate) {
    // The order a tank relies on: the click is handled before any Update of the same frame.
    struct Probe : Behaviour {
        // Must be set before the first Tick, since Update reads through it.
        int* clicks;
        // -1 tells an Update that never ran from one that ran before the click and saw 0.
        int seen = -1;
        void Update() override { seen = *clicks; }
    };
    int clicks = 0;
    AddButton(*root_, "A", kCentre, kSize, clicks);
    Node& probeNode = engine_.CreateRoot("Probe");
    auto& probe = probeNode.AddComponent<Probe>();
    probe.clicks = &clicks;
    Tap(kCentre);
    EXPECT_EQ(probe.seen, 1);
}

// What the world (a tank that fires on a press) is left with after the UI has gone through the frame.
struct WorldProbe : Behaviour {
    // Counts frames in which a press was left for the world, so several presses in one frame add
    // only 1.
    int presses = 0;
    void Update() override { presses += GetEngine()->GetInput().PointerDownInWorld() ? 1 : 0; }
};

TEST_F(UIClickTest, APressBelongsToWhatWasUnderItWhenItWentDown) {
    // A click that hides its own control leaves nothing under the pointer; the press is still the UI's,
    // in the frame of the release and in any later one.
    int clicks = 0;
    Node& button = AddButton(*root_, "Close", kCentre, kSize, clicks);
    // A second listener beside the counting one: the click is counted, and the control is gone by
    // the time the frame is over.
    button.GetComponent<UIButton>()->AddOnClick([&button](UIButton&) { button.SetActive(false); });
    auto& world = engine_.CreateRoot("World").AddComponent<WorldProbe>();
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui_->IsPointerOverControl());
    EXPECT_EQ(world.presses, 0) << "down and up in one frame";

    // Past the moment after a closing click in which presses are absorbed.
    engine_.Tick(UISystem::kAbsorbSeconds);
    button.SetActive(true);
    Input& input = engine_.GetInput();
    input.Press();
    engine_.Tick(1.0 / 60);
    input.Release();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(world.presses, 0) << "down in one frame, up in the next";

    // A press away from every control is the world's, whatever it is released over.
    engine_.Tick(UISystem::kAbsorbSeconds);
    PointAt({900, 900});
    input.Press();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(world.presses, 1);
    // Puts the closed button back so that the release lands on a pressable control; the click must
    // still not come, as the press began on open ground.
    button.SetActive(true);
    PointAt(kCentre);
    input.Release();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIClickTest, EventsOfOneFrameAreHandledInTheOrderTheyCameEachWhereItHappened) {
    int a = 0, b = 0;
    Node& close = AddButton(*root_, "A", {200, 300}, kSize, a);
    close.GetComponent<UIButton>()->AddOnClick([&close](UIButton&) { close.SetActive(false); });
    AddButton(*root_, "B", {600, 300}, kSize, b);
    auto& world = engine_.CreateRoot("World").AddComponent<WorldProbe>();
    Input& input = engine_.GetInput();

    // Held on B since an earlier frame; in this frame: up on B, down and up on A, down on open ground.
    PointAt({600, 300});
    input.Press();
    engine_.Tick(1.0 / 60);
    // The moves lie between the events, so the place of each event has to be kept with it; by the
    // Tick the pointer is already at (900, 900).
    input.Release();
    PointAt({200, 300});
    input.Press();
    input.Release();
    PointAt({900, 900});
    input.Press();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(b, 1) << "the release of the earlier press, on its own control";
    EXPECT_EQ(a, 1) << "a press and release at A's place, though the pointer has moved on";
    EXPECT_EQ(world.presses, 0) << "A's click closed A: the press after it is absorbed";
    // Absorbing a press keeps it from the world, but the pointer still counts as held.
    EXPECT_TRUE(input.PointerHeld());

    // Once the absorbing moment is over, the same order again: the last press is the world's. B's click
    // does not absorb, as B stays pressable.
    input.Release();
    // One Tick as long as the absorbing moment ends it; A, closed by its own click, is then put
    // back by hand.
    engine_.Tick(UISystem::kAbsorbSeconds);
    close.SetActive(true);
    PointAt({600, 300});
    input.Press();
    input.Release();
    PointAt({900, 900});
    input.Press();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(world.presses, 1) << "the last press went down on open ground";

    // Two clicks at one place in one frame: the first hides the control, the second is absorbed.
    input.Release();
    engine_.Tick(1.0 / 60);
    PointAt({200, 300});
    // A is still open here, since the round before clicked only B. The first pair closes it,
    // taking a from 1 to 2, and the second pair falls into the absorbing moment begun within the
    // same frame.
    input.Press();
    input.Release();
    input.Press();
    input.Release();
    engine_.Tick(1.0 / 60);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(world.presses, 1);
}

// A closing click absorbs the presses of the next kAbsorbSeconds of unscaled time, on controls and on the
// world alike; one just after that moment is taken as usual.
TEST_F(UIClickTest, PressesJustAfterAClosingClickAreAbsorbedAndOnesJustPastItAreNot) {
    constexpr double kFrame = 1.0 / 60;
    constexpr Vec2 kOther{600, 300}, kOpenGround{900, 900};
    struct Case {
        double after;  // seconds from the closing click to the next press
        Vec2 at;
        bool absorbed;
    };
    // Two milliseconds on either side of the limit, and the very next frame, tried both on a
    // control and on open ground.
    const Case cases[] = {
        {kFrame, kOther, true},
        {kFrame, kOpenGround, true},
        {UISystem::kAbsorbSeconds - 0.002, kOther, true},
        {UISystem::kAbsorbSeconds - 0.002, kOpenGround, true},
        {UISystem::kAbsorbSeconds + 0.002, kOther, false},
        {UISystem::kAbsorbSeconds + 0.002, kOpenGround, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.after) + " s later at " + std::to_string(c.at.x));
        int closes = 0, others = 0;
        Node& close = AddButton(*root_, "Close", {200, 300}, kSize, closes);
        close.GetComponent<UIButton>()->AddOnClick([&close](UIButton&) { close.SetActive(false); });
        Node& other = AddButton(*root_, "Other", kOther, kSize, others);
        auto& world = engine_.CreateRoot("World").AddComponent<WorldProbe>();
        Tap({200, 300});
        ASSERT_EQ(closes, 1);
        // The next tap's frame comes `after` seconds after the click's.
        engine_.Tick(c.after - kFrame);
        Tap(c.at);
        const int taken = c.at == kOther ? others : world.presses;
        EXPECT_EQ(taken, c.absorbed ? 0 : 1);
        // The sum equals the chosen count only if the other counter stayed at 0.
        EXPECT_EQ(others + world.presses, taken);
        // Lets the moment of this case's closing click run out, so the next case does not start
        // inside it.
        engine_.Tick(UISystem::kAbsorbSeconds);
        engine_.Destroy(close);
        engine_.Destroy(other);
        engine_.Destroy(world.GetNode());
        engine_.Tick(kFrame);
    }
}

TEST_F(UIClickTest, AClickThatLeavesItsControlPressableAbsorbsNothing) {
    int clicks = 0;
    AddButton(*root_, "Stays", {200, 300}, kSize, clicks);
    auto& world = engine_.CreateRoot("World").AddComponent<WorldProbe>();
    // The second tap follows at once, within the time a closing click would have absorbed.
    Tap({200, 300});
    Tap({200, 300});
    EXPECT_EQ(clicks, 2) << "a double click on a control that stays is two clicks";
    Tap({900, 900});
    EXPECT_EQ(world.presses, 1);
    EXPECT_FALSE(ui_->Absorbing());
}

TEST(UIClaimTest, EventsClaimedAboveTheUIOrMadeWhilePausedReachNoControl) {
    // An overlay over the UI (an advert card) registers before the UI system, so it sees the events first.
    Engine engine;
    bool covered = true;
    engine.AddHook(
        FramePhase::BeforeUpdate,
        [&] {
            if (covered) {
                engine.GetInput().ClaimAll();
            }
        },
        HookRuns::Always);
    // Asked for only after the hook is added; the other way round the UI would handle the events
    // before the cover could claim them.
    UISystem& ui = engine.Service<UISystem>();
    Node& root = engine.CreateRoot("UI Root");
    root.AddComponent<UIRoot>();
    Node& node = root.CreateChild("A");
    auto& rect = node.AddComponent<UIRect>();
    rect.SetSize(kSize);
    rect.SetAnchor({0, 0});
    node.SetLocalPosition(Vec3(kCentre, 0));
    node.AddComponent<UIBoxCollider>();
    int clicks = 0;
    node.AddComponent<UIButton>().AddOnClick([&clicks](UIButton&) { ++clicks; });
    Input& input = engine.GetInput();
    // Input takes screen positions, so the design point goes through the view first.
    input.SetPointerPosition(ui.DesignToScreen(kCentre));

    input.Press();
    input.Release();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 0);

    // Pressed under the cover, released once it is gone: the press was never the control's.
    input.Press();
    engine.Tick(1.0 / 60);
    covered = false;
    // The press was claimed, so the control never held it, and a release over the control is not
    // enough for a click.
    input.Release();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 0);

    // The same across a pause.
    input.Press();
    engine.Tick(1.0 / 60);
    engine.SetPaused(PauseReason::Covered, true);
    // During the pause the first press ends and another begins; the release after the pause
    // belongs to a press that no control was given.
    input.Release();
    input.Press();
    engine.Tick(1.0 / 60);
    engine.SetPaused(PauseReason::Covered, false);
    input.Release();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 0);

    // An ordinary press clicks at last, which shows that the zeros above come from the cover and
    // the pause and not from a control out of reach.
    input.Press();
    input.Release();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIClickTest, DisabledButtonBlocksTapsButIgnoresThem) {
    int clicks = 0;
    Node& button = AddButton(*root_, "A", kCentre, kSize, clicks);
    button.GetComponent<UIButton>()->SetEnabled(false);
    PointAt(kCentre);
    // The collider is still on, so the pointer counts as over a control although its button is
    // disabled.
    EXPECT_TRUE(ui_->IsPointerOverControl());
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIClickTest, ListenersGetTheButtonAndMayChangeTheList) {
    Node& node = AddRect(*root_, "A", kCentre, kSize);
    node.AddComponent<UIBoxCollider>();
    auto& button = node.AddComponent<UIButton>();
    UIButton* pressed = nullptr;
    int later = 0;
    button.AddOnClick([&](UIButton& b) {
        pressed = &b;
        // The list is emptied and added to while the button is calling out of it, so the button
        // must not depend on that list staying put during a click.
        b.ClearOnClick();
        b.AddOnClick([&](UIButton&) { ++later; });
    });
    Tap(kCentre);
    EXPECT_EQ(pressed, &button);
    EXPECT_EQ(later, 0) << "a listener added during a click waits for the next";
    Tap(kCentre);
    EXPECT_EQ(later, 1);
}

TEST_F(UIClickTest, ClickFlipsAToggleOnTheControl) {
    Node& node = AddRect(*root_, "Toggle", kCentre, kSize);
    node.AddComponent<UIBoxCollider>();
    // There is no UIButton on this node: the toggle takes the click itself, and starts from false.
    auto& toggle = node.AddComponent<UIToggle>();
    Tap(kCentre);
    EXPECT_TRUE(toggle.Value());
    Tap(kCentre);
    EXPECT_FALSE(toggle.Value());
}

TEST_F(UIClickTest, PressByNameOrPath) {
    int shown = 0, hidden = 0, locked = 0;
    Node& panel = AddRect(*root_, "Panel", {540, 960}, {600, 600});
    AddButton(panel, "Collect", {0, 0}, kSize, shown);
    Node& otherPanel = AddRect(*root_, "Popup", {540, 960}, {600, 600});
    AddButton(otherPanel, "Collect", {0, 0}, kSize, hidden);
    Node& lockedButton = AddButton(panel, "Locked", {0, 100}, kSize, locked);
    lockedButton.GetComponent<UIBoxCollider>()->SetEnabled(false);
    // A rectangle without a collider is found by name, yet there is nothing to press.
    AddRect(panel, "Label", {0, -100}, kSize);

    // With Popup off, the plain name passes over its Collect for the one in Panel, while a path to
    // the hidden one reports Hidden and clicks nothing. A path may start at the root or part of
    // the way down.
    otherPanel.SetActive(false);
    EXPECT_EQ(ui_->Press("Collect"), PressResult::Clicked);
    EXPECT_EQ(shown, 1) << "the visible one of two of that name";
    EXPECT_EQ(ui_->Press("Popup/Collect"), PressResult::Hidden);
    EXPECT_EQ(ui_->Press("UI Root/Popup/Collect"), PressResult::Hidden);
    EXPECT_EQ(ui_->Press("Locked"), PressResult::NotPressable);
    EXPECT_EQ(ui_->Press("Label"), PressResult::NotPressable);
    EXPECT_EQ(ui_->Press("Nothing"), PressResult::NotFound);
    EXPECT_EQ(ui_->Press("Panel/Nothing"), PressResult::NotFound);
    EXPECT_EQ(hidden + locked, 0);

    // Now both controls of that name sit in inactive panels, which gives Hidden and not NotFound.
    panel.SetActive(false);
    EXPECT_EQ(ui_->Press("Collect"), PressResult::Hidden);
    otherPanel.SetActive(true);
    EXPECT_EQ(ui_->Press("UI Root/Popup/Collect"), PressResult::Clicked);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UIClickTest, PressIfPressableClicksOnlyAControlThatCanBePressedNow) {
    int first = 0, second = 0, locked = 0;
    Node& one = AddButton(*root_, "Collect", {300, 300}, kSize, first);
    AddButton(*root_, "Collect", {600, 300}, kSize, second);
    AddButton(*root_, "Locked", {300, 600}, kSize, locked).GetComponent<UIBoxCollider>()->SetEnabled(false);

    // The search goes in tree order and skips what cannot be pressed, so once the first is
    // inactive the same name reaches the second.
    EXPECT_TRUE(ui_->PressIfPressable("Collect"));
    EXPECT_EQ(first, 1) << "the first of that name in the tree";
    one.SetActive(false);
    EXPECT_TRUE(ui_->PressIfPressable("Collect"));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ui_->PressIfPressable("Locked"));
    EXPECT_FALSE(ui_->PressIfPressable("Nothing"));
    // Two clicks in all, both already accounted for, so Locked got none.
    EXPECT_EQ(first + second + locked, 2);
}

TEST(UIViewMappingTest, PointerGoesThroughTheLetterboxedView) {
    Engine engine;
    auto& render = engine.Service<RenderSystem>();
    ASSERT_TRUE(render.OpenHeadless(540, 960));
    auto& ui = engine.Service<UISystem>();
    Node& root = engine.CreateRoot("UI Root");
    root.AddComponent<UIRoot>();
    Node& button = root.CreateChild("A");
    auto& rect = button.AddComponent<UIRect>();
    rect.SetSize({100, 100});
    rect.SetAnchor({0, 0});
    button.SetLocalPosition({200, 300, 0});
    button.AddComponent<UIBoxCollider>();

    // Half a view pixel per design unit; screen y counts up from the bottom.
    engine.GetInput().SetPointerPosition({100, 960 - 150});
    EXPECT_TRUE(ui.IsPointerOverControl());
    // 30 view pixels are 60 design units, past the button's half width of 50.
    engine.GetInput().SetPointerPosition({100 + 30, 960 - 150});
    EXPECT_FALSE(ui.IsPointerOverControl());
    const Vec2 back = ui.ScreenToDesign(ui.DesignToScreen({321, 654}));
    EXPECT_NEAR(back.x, 321, 1e-3f);
    EXPECT_NEAR(back.y, 654, 1e-3f);
}

}  // namespace
}  // namespace eng
