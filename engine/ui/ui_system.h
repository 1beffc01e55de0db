#pragma once

#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_canvas.h"

namespace eng {

class Engine;
class Node;
class RenderSystem;
class UIBoxCollider;
class UIRoot;

// What UISystem::Press did.
enum class PressResult {
    Clicked,
    NotFound,      // no node of that name or path under a UI root
    Hidden,        // the node is not active in the hierarchy
    NotPressable,  // no enabled UIBoxCollider on it
};

// The UI of an engine: the trees under enabled UIRoots, drawn after the world and hit by the pointer.
//
// Input: in every frame's BeforeUpdate phase (after the fixed steps, before any behaviour's Update) the
// system goes through the frame's pointer events in arrival order, each where it happened. A press on a
// pressable control claims it (Input::PointerDownInWorld() no longer sees it) and remembers the control;
// its release, in this frame or a later one, is claimed too and clicks the control when it comes over that
// same control (its UIButtons' listeners, its UIToggles flip). A press that began away from every control
// stays the world's, whatever it is released over. A click that closes what it was on (its control is
// no longer pressable once the click has run: a popup's button, a panel's, the leaderboard's shade) makes
// every press of the next kAbsorbSeconds go to no one, so the second press of a double click never lands
// on what lay under the popup. Behaviours also ask IsPointerOverControl() to leave the
// pointer alone while it rests on a control.
//
// Drawing: a design drawer of the render system draws every tree, parents before children, siblings in
// order, multiplying each node's UIRect alpha (and the pressed tint of a held button) down the tree.
class UISystem {
  public:
    // Drawn after the world, over design drawers of lower order.
    static constexpr int kDrawOrder = 100;

    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Screen pixels (origin bottom-left) <-> design units (origin top-left), through the render system's
    // letterboxed view; with no render target one pixel is one design unit on a 1080 x 1920 screen.
    Vec2 ScreenToDesign(const Vec2& screen) const;
    Vec2 DesignToScreen(const Vec2& design) const;
    Vec2 PointerDesignPosition() const;

    // The top-most pressable control (enabled collider on an active node under an enabled root) at a
    // design point, or nullptr. Alpha does not matter: a faded control still catches the pointer.
    UIBoxCollider* Raycast(const Vec2& design) const;
    UIBoxCollider* HoveredControl() const { return Raycast(PointerDesignPosition()); }
    bool IsPointerOverControl() const { return HoveredControl() != nullptr; }
    // The control the pointer went down on and has not been released from, or nullptr.
    UIBoxCollider* PressedControl() const { return pressed_; }

    // Clicks a control as if tapped, whether or not something covers it. `nameOrPath` is a node name,
    // found anywhere under a UI root (the first visible and pressable node of that name, else the first of
    // that name), or a path with '/' from an engine root or a UI root.
    PressResult Press(std::string_view nameOrPath);
    // The screen point (pixels, origin bottom-left) at the middle of the control's pressable box, found as
    // Press finds it; Clicked when there is one. A tap there reaches whatever is on top.
    PressResult Locate(std::string_view nameOrPath, Vec2& screen) const;
    // Clicks the control of that name if one is pressable now, without searching the trees: cheap enough
    // for a driver to try every frame.
    bool PressIfPressable(std::string_view name);
    // Whether a control of that name is pressable now (found as PressIfPressable finds it).
    bool IsPressable(std::string_view name) const { return FindPressable(name) != nullptr; }
    // Delivers a click to the node's buttons and toggles.
    static void Click(Node& control);

    // The node's frame in design space: its root's design frame, each level's anchor offset and local
    // transform.
    Mat4 DesignMatrix(const Node& node) const;

    // Called by UIRoot and UIBoxCollider.
    void AddRoot(UIRoot& root);
    void RemoveRoot(UIRoot& root);
    void SortRoots();
    void AddCollider(UIBoxCollider& collider);
    void ForgetCollider(const UIBoxCollider& collider);

    // Longer than the gap between the presses of a double click (40-200 ms by habit), shorter than a
    // player takes to see a popup go and tap again on purpose. Unscaled time: a pause does not stretch it.
    static constexpr double kAbsorbSeconds = 0.3;
    // From now on for kAbsorbSeconds, presses are claimed and reach no control and not the world; also
    // for layers of their own that close (the pause overlay).
    void AbsorbPresses();
    bool Absorbing() const;

    // Runs in BeforeUpdate; public for drivers that tick input by hand.
    void DispatchInput();

  private:
    // More than the game's screens enable at once, so enabling a control never grows the list.
    static constexpr size_t kReservedColliders = 256;

    void Draw();
    Node* FindControl(std::string_view nameOrPath) const;
    Node* FindPressable(std::string_view name) const;

    Engine& engine_;
    RenderSystem& render_;
    UICanvas canvas_;
    int hook_ = -1;
    int drawer_ = -1;
    std::vector<UIRoot*> roots_;
    // Every enabled collider on an active node: the raycast looks at these instead of walking the trees.
    std::vector<UIBoxCollider*> colliders_;
    UIBoxCollider* pressed_ = nullptr;
    double absorbUntil_ = -1;  // unscaled time
    // While drawing: the colour multiplier of each level of the tree being walked.
    std::vector<Color> multipliers_;
};

}  // namespace eng
