/*
 * Draws the UI trees and turns pointer events into clicks, with both sides placing nodes through
 * ChildFrame so that what is hit matches what is drawn. Roots are kept sorted by depth and drawn
 * in that order, while hit testing looks only at the registered colliders and works out which
 * would be drawn last. DispatchInput holds the pressed collider from press to release. Roots and
 * colliders are kept as plain pointers, so they must be taken off the lists before they are
 * destroyed.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_toggle.h"
#include "engine/ui/ui_widget.h"

namespace eng {
namespace {

// The rectangle a node's children are anchored to, in its frame.
UIBox ChildrenBox(const Node& node) {
    // The root test comes first, so a UIRect on the same node does not change what a root's
    // children anchor to.
    if (node.GetComponent<UIRoot>()) {
        return UIRoot::DesignBox();
    }
    if (const auto* rect = node.GetComponent<UIRect>()) {
        return rect->LocalBox();
    }
    return {};
}

Mat4 ChildFrame(const Mat4& parentFrame, const UIBox& parentBox, const Node& child, const UIRect* childRect) {
    // With a parent box from (-100, -50) to (100, 50), an anchor of (1, 0) gives (100, -50), and
    // the child's local matrix then applies from there. A child without a UIRect takes the centre.
    const Vec2 anchor = parentBox.PointAt(childRect ? childRect->Anchor() : Vec2(0.5f, 0.5f));
    return parentFrame * glm::translate(Mat4(1), Vec3(anchor, 0)) * child.LocalMatrix();
}

Mat4 ChildFrame(const Mat4& parentFrame, const UIBox& parentBox, const Node& child) {
    return ChildFrame(parentFrame, parentBox, child, child.GetComponent<UIRect>());
}

// Calls `visit(node, frame, depth)` for every active node of the tree under `node`, in drawing order;
// `visit` returns false to skip the node's descendants.
template <typename Visit>
void Walk(const Node& node, const Mat4& frame, size_t depth, Visit& visit) {
    if (!visit(node, frame, depth)) {
        return;
    }
    const UIBox box = ChildrenBox(node);
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf()) {
            Walk(*child, ChildFrame(frame, box, *child), depth + 1, visit);
        }
    }
}

UIBoxCollider* EnabledCollider(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* collider = dynamic_cast<UIBoxCollider*>(component.get());
        if (collider && collider->Enabled()) {
            return collider;
        }
    }
    return nullptr;
}

bool Hits(const UIBoxCollider& collider, const Mat4& frame, const Vec2& design) {
    // The area scale of the frame's x and y axes; near zero, the frame cannot be inverted for the
    // test below.
    const float determinant = frame[0][0] * frame[1][1] - frame[0][1] * frame[1][0];
    if (std::abs(determinant) < 1e-12f) {
        return false;  // scaled flat: nothing to hit
    }
    // Taking the point into the node's frame lets a rotated or scaled box be tested as an
    // axis-aligned one. With a scale of 2 and an offset of (100, 0), design point (120, 0) becomes
    // (10, 0).
    const glm::vec4 local = glm::inverse(frame) * glm::vec4(design, 0, 1);
    return collider.Box().Contains(Vec2(local.x, local.y));
}

// The nearest node at or above `node` that holds a UIRoot, or nullptr.
const UIRoot* RootAbove(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        if (const auto* root = at->GetComponent<UIRoot>()) {
            return root;
        }
    }
    return nullptr;
}

size_t DepthOf(const Node& node) {
    size_t depth = 0;
    for (const Node* at = node.Parent(); at; at = at->Parent()) {
        ++depth;
    }
    return depth;
}

size_t SiblingIndex(const Node& node) {
    const auto& siblings = node.Parent()->Children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &node) {
            return i;
        }
    }
    return siblings.size();
}

// Whether `a` comes after `b` in a depth-first walk of their common tree, parents before children.
bool WalksAfter(const Node& a, const Node& b) {
    const Node* x = &a;
    const Node* y = &b;
    size_t depthX = DepthOf(a);
    size_t depthY = DepthOf(b);
    // Bring the deeper node up to the other's level, looking at the parent before each step, so
    // that an ancestor is recognised before the two meet.
    for (; depthX > depthY; --depthX) {
        if (x->Parent() == y) {
            return true;  // a is inside b
        }
        x = x->Parent();
    }
    for (; depthY > depthX; --depthY) {
        if (y->Parent() == x) {
            return false;  // b is inside a
        }
        y = y->Parent();
    }
    if (x == y) {
        return false;
    }
    // Both are at one level now and climb together until they share a parent, at the latest when
    // both parents are null. Nodes of separate trees end there, and the answer is false.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->Parent() && SiblingIndex(*x) > SiblingIndex(*y);
}

// Depth-first search for the first node named `name`.
Node* FindNamed(Node& node, std::string_view name) {
    if (node.Name() == name) {
        return &node;
    }
    for (const auto& child : node.Children()) {
        if (Node* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem(Engine& engine)
    : engine_(engine), render_(engine.Service<RenderSystem>()), canvas_(render_) {
    // Also while paused, so that a press made then is not taken for a control's later.
    hook_ = engine_.AddHook(
        FramePhase::BeforeUpdate, [this] { DispatchInput(); }, HookRuns::Always);
    drawer_ = render_.AddDesignDrawer(kDrawOrder, [this] { Draw(); });
    colliders_.reserve(kReservedColliders);
}

UISystem::~UISystem() {
    engine_.RemoveHook(hook_);
    render_.RemoveDesignDrawer(drawer_);
}

Vec2 UISystem::ScreenToDesign(const Vec2& screen) const {
    if (render_.HasTarget()) {
        return render_.ScreenToDesign(screen);
    }
    // Only y is flipped: screen (100, 0), on the bottom edge, becomes design (100, 1920).
    return {screen.x, RenderSystem::kDesignHeight - screen.y};
}

Vec2 UISystem::DesignToScreen(const Vec2& design) const {
    if (render_.HasTarget()) {
        return render_.DesignToScreen(design);
    }
    return {design.x, RenderSystem::kDesignHeight - design.y};
}

Vec2 UISystem::PointerDesignPosition() const {
    return ScreenToDesign(engine_.GetInput().PointerPosition());
}

UIBoxCollider* UISystem::Raycast(const Vec2& design) const {
    // The topmost hit: trees in drawing order, and within a tree the collider drawn last.
    UIBoxCollider* top = nullptr;
    size_t topTree = 0;
    // The list is in order of registration, not of drawing, so each hit is compared with the best
    // so far. A collider whose nearest root is not enabled finds no tree and is passed over.
    for (UIBoxCollider* collider : colliders_) {
        const Node& node = collider->GetNode();
        const UIRoot* root = RootAbove(node);
        const auto tree = std::find(roots_.begin(), roots_.end(), root);
        if (tree == roots_.end() || !Hits(*collider, DesignMatrix(node), design)) {
            continue;
        }
        const auto treeIndex = static_cast<size_t>(tree - roots_.begin());
        if (!top || treeIndex > topTree || (treeIndex == topTree && WalksAfter(node, top->GetNode()))) {
            top = collider;
            topTree = treeIndex;
        }
    }
    return top;
}

Node* UISystem::FindControl(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (Node* node = engine_.Find(nameOrPath)) {
            return node;
        }
        for (UIRoot* root : roots_) {
            if (Node* node = root->GetNode().Find(nameOrPath)) {
                return node;
            }
        }
        return nullptr;
    }
    // A pressable node is preferred, so a hidden node of the same name earlier in a tree does not
    // mask it.
    if (Node* pressable = FindPressable(nameOrPath)) {
        return pressable;
    }
    for (UIRoot* root : roots_) {
        if (Node* found = FindNamed(root->GetNode(), nameOrPath)) {
            return found;
        }
    }
    return nullptr;
}

Node* UISystem::FindPressable(std::string_view name) const {
    // The one a search of the trees in order would meet first.
    Node* found = nullptr;
    size_t foundTree = 0;
    for (UIBoxCollider* collider : colliders_) {
        Node& node = collider->GetNode();
        if (node.Name() != name) {
            continue;
        }
        const auto tree = std::find(roots_.begin(), roots_.end(), RootAbove(node));
        if (tree == roots_.end()) {
            continue;
        }
        const auto treeIndex = static_cast<size_t>(tree - roots_.begin());
        // The reverse of Raycast's choice: the earliest tree wins, and within it the node walked
        // first.
        if (!found || treeIndex < foundTree || (treeIndex == foundTree && WalksAfter(*found, node))) {
            found = &node;
            foundTree = treeIndex;
        }
    }
    return found;
}

bool UISystem::PressIfPressable(std::string_view name) {
    Node* control = FindPressable(name);
    if (control) {
        Click(*control);
    }
    return control != nullptr;
}

PressResult UISystem::Press(std::string_view nameOrPath) {
    Node* control = FindControl(nameOrPath);
    if (!control) {
        return PressResult::NotFound;
    }
    // The order of the checks decides the answer: a hidden node without a collider is Hidden, not
    // NotPressable.
    if (!control->ActiveInHierarchy()) {
        return PressResult::Hidden;
    }
    if (!EnabledCollider(*control)) {
        return PressResult::NotPressable;
    }
    Click(*control);
    return PressResult::Clicked;
}

PressResult UISystem::Locate(std::string_view nameOrPath, Vec2& screen) const {
    Node* control = FindControl(nameOrPath);
    if (!control) {
        return PressResult::NotFound;
    }
    if (!control->ActiveInHierarchy()) {
        return PressResult::Hidden;
    }
    const UIBoxCollider* collider = EnabledCollider(*control);
    if (!collider) {
        return PressResult::NotPressable;
    }
    // The box's middle need not be the node's origin, so it is carried through the node's matrix.
    // The output is written only on this path and keeps its old value on the others.
    const Vec2 middle = collider->Box().PointAt({0.5f, 0.5f});
    const glm::vec4 design = DesignMatrix(*control) * glm::vec4(middle, 0, 1);
    screen = DesignToScreen({design.x, design.y});
    return PressResult::Clicked;
}

void UISystem::Click(Node& control) {
    // Listeners run inside this loop and may change the component list, so the size and the
    // element are read again at each step.
    for (size_t i = 0; i < control.Components().size(); ++i) {
        Component* component = control.Components()[i].get();
        if (auto* button = dynamic_cast<UIButton*>(component)) {
            button->Click();
        } else if (auto* toggle = dynamic_cast<UIToggle*>(component)) {
            toggle->Click();
        }
    }
}

Mat4 UISystem::DesignMatrix(const Node& node) const {
    // The recursion ends at the nearest root, whose own transform is left out, matching the
    // identity frame that Draw starts with.
    if (node.GetComponent<UIRoot>() || !node.Parent()) {
        return Mat4(1);
    }
    const Node& parent = *node.Parent();
    return ChildFrame(DesignMatrix(parent), ChildrenBox(parent), node);
}

void UISystem::AddRoot(UIRoot& root) {
    if (std::find(roots_.begin(), roots_.end(), &root) == roots_.end()) {
        roots_.push_back(&root);
        // The new root goes in last and the sort is stable: joining depths 0 and 5, another 0
        // lands between them.
        SortRoots();
    }
}

void UISystem::RemoveRoot(UIRoot& root) {
    std::erase(roots_, &root);
}

void UISystem::SortRoots() {
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const UIRoot* a, const UIRoot* b) { return a->Depth() < b->Depth(); });
}

void UISystem::AddCollider(UIBoxCollider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
    }
}

void UISystem::ForgetCollider(const UIBoxCollider& collider) {
    std::erase(colliders_, &collider);
    // Otherwise the later release would compare against, and Draw would read through, a collider
    // that has left.
    if (pressed_ == &collider) {
        pressed_ = nullptr;
    }
}

void UISystem::DispatchInput() {
    // In arrival order, each event hit-tested where it happened: a click that hides its control changes
    // what the frame's later events find under them.
    const bool paused = engine_.Paused();
    // The pause state is read once, so a click that pauses the game does not drop the rest of this
    // frame's events.
    for (PointerEvent& event : engine_.GetInput().Events()) {
        if (event.claimed || paused) {
            // Taken by a layer above (an advert), or made while the game is paused: no control's.
            pressed_ = nullptr;
            continue;
        }
        // Only the press is swallowed here. Its release finds nothing pressed, so it clicks
        // nothing and is not claimed.
        if (event.kind == PointerEvent::Kind::Down && Absorbing()) {
            event.claimed = true;
            pressed_ = nullptr;
            continue;
        }
        UIBoxCollider* hit = Raycast(ScreenToDesign(event.position));
        if (event.kind == PointerEvent::Kind::Down) {
            pressed_ = hit;
            event.claimed = hit != nullptr;
            continue;
        }
        // Anything but Down is treated as a release. The held control is cleared before the click,
        // so listeners already see no control pressed.
        UIBoxCollider* pressed = std::exchange(pressed_, nullptr);
        if (pressed) {
            // The release of a press that began on a control belongs to the UI as well.
            event.claimed = true;
            if (pressed == hit) {
                // The click may remove the collider, so afterwards its address is only looked up
                // in the list and not read through.
                Click(pressed->GetNode());
                // The click closed what it was on (its control is no longer pressable): a popup or a panel.
                if (std::find(colliders_.begin(), colliders_.end(), pressed) == colliders_.end()) {
                    AbsorbPresses();
                }
            }
        }
    }
}

void UISystem::AbsorbPresses() {
    // Each call restarts the window: made at 10 s it ends at 10.3 s, and a press at exactly 10.3 s
    // goes through again.
    absorbUntil_ = engine_.GetTime().unscaledTime + kAbsorbSeconds;
}

bool UISystem::Absorbing() const {
    return engine_.GetTime().unscaledTime < absorbUntil_;
}

void UISystem::Draw() {
    for (UIRoot* root : roots_) {
        auto visit = [&](const Node& node, const Mat4& frame, size_t depth) {
            // Parents are visited before children, so the entry one level up is still the
            // parent's; shrinking drops what deeper nodes of an earlier branch left.
            multipliers_.resize(depth + 1);
            Color multiply = depth > 0 ? multipliers_[depth - 1] : Color::White();
            if (const auto* rect = node.GetComponent<UIRect>()) {
                multiply.a *= rect->Alpha();
            }
            if (pressed_ && &pressed_->GetNode() == &node) {
                if (const auto* button = node.GetComponent<UIButton>()) {
                    multiply = MultiplyColors(multiply, button->PressedTint());
                }
            }
            multipliers_[depth] = multiply;
            // A branch faded out entirely is skipped with its descendants, yet its colliders still
            // take hits, as Raycast ignores alpha.
            if (multiply.a <= 0) {
                return false;
            }
            canvas_.SetFrame(frame, multiply);
            for (const auto& component : node.Components()) {
                auto* widget = dynamic_cast<UIWidget*>(component.get());
                if (widget && widget->Enabled()) {
                    widget->Draw(canvas_);
                }
            }
            return true;
        };
        Walk(root->GetNode(), Mat4(1), 0, visit);
    }
}

}  // namespace eng
