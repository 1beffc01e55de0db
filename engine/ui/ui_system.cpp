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
    if (node.GetComponent<UIRoot>()) {
        return UIRoot::DesignBox();
    }
    if (const auto* rect = node.GetComponent<UIRect>()) {
        return rect->LocalBox();
    }
    return {};
}

Mat4 ChildFrame(const Mat4& parentFrame, const UIBox& parentBox, const Node& child, const UIRect* childRect) {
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
    const float determinant = frame[0][0] * frame[1][1] - frame[0][1] * frame[1][0];
    if (std::abs(determinant) < 1e-12f) {
        return false;  // scaled flat: nothing to hit
    }
    const glm::vec4 local = glm::inverse(frame) * glm::vec4(design, 0, 1);
    return collider.Box().Contains(Vec2(local.x, local.y));
}

// The raycast asks for the pointer every frame, so its walk skips what cannot be hit: an active leaf
// without an enabled collider costs one look at its components and no matrix.
void RaycastWalk(const Node& node, const Mat4& frame, const Vec2& design, UIBoxCollider*& top) {
    if (node.Children().empty()) {
        return;
    }
    const UIBox box = ChildrenBox(node);
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        UIBoxCollider* collider = EnabledCollider(*child);
        if (!collider && child->Children().empty()) {
            continue;
        }
        const Mat4 childFrame = ChildFrame(frame, box, *child, child->GetComponent<UIRect>());
        if (collider && Hits(*collider, childFrame, design)) {
            top = collider;
        }
        RaycastWalk(*child, childFrame, design, top);
    }
}

// Depth-first search for the first node named `name`, preferring one that can be pressed now.
void FindNamed(Node& node, std::string_view name, Node*& first, Node*& pressable) {
    if (node.Name() == name) {
        if (!first) {
            first = &node;
        }
        if (!pressable && node.ActiveInHierarchy() && EnabledCollider(node)) {
            pressable = &node;
        }
    }
    for (const auto& child : node.Children()) {
        FindNamed(*child, name, first, pressable);
    }
}

}  // namespace

UISystem::UISystem(Engine& engine)
    : engine_(engine), render_(engine.Service<RenderSystem>()), canvas_(render_) {
    hook_ = engine_.AddHook(FramePhase::BeforeUpdate, [this] { DispatchInput(); });
    drawer_ = render_.AddDesignDrawer(kDrawOrder, [this] { Draw(); });
}

UISystem::~UISystem() {
    engine_.RemoveHook(hook_);
    render_.RemoveDesignDrawer(drawer_);
}

Vec2 UISystem::ScreenToDesign(const Vec2& screen) const {
    if (render_.HasTarget()) {
        return render_.ScreenToDesign(screen);
    }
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
    UIBoxCollider* top = nullptr;
    for (UIRoot* root : roots_) {
        const Node& node = root->GetNode();
        if (UIBoxCollider* collider = EnabledCollider(node); collider && Hits(*collider, Mat4(1), design)) {
            top = collider;
        }
        RaycastWalk(node, Mat4(1), design, top);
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
    Node* first = nullptr;
    Node* pressable = nullptr;
    for (UIRoot* root : roots_) {
        FindNamed(root->GetNode(), nameOrPath, first, pressable);
    }
    return pressable ? pressable : first;
}

PressResult UISystem::Press(std::string_view nameOrPath) {
    Node* control = FindControl(nameOrPath);
    if (!control) {
        return PressResult::NotFound;
    }
    if (!control->ActiveInHierarchy()) {
        return PressResult::Hidden;
    }
    if (!EnabledCollider(*control)) {
        return PressResult::NotPressable;
    }
    Click(*control);
    return PressResult::Clicked;
}

void UISystem::Click(Node& control) {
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
    if (node.GetComponent<UIRoot>() || !node.Parent()) {
        return Mat4(1);
    }
    const Node& parent = *node.Parent();
    return ChildFrame(DesignMatrix(parent), ChildrenBox(parent), node);
}

void UISystem::AddRoot(UIRoot& root) {
    if (std::find(roots_.begin(), roots_.end(), &root) == roots_.end()) {
        roots_.push_back(&root);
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

void UISystem::ForgetCollider(const UIBoxCollider& collider) {
    if (pressed_ == &collider) {
        pressed_ = nullptr;
    }
}

void UISystem::DispatchInput() {
    const Input& input = engine_.GetInput();
    if (input.PointerDown()) {
        pressed_ = HoveredControl();
    }
    if (input.PointerUp()) {
        UIBoxCollider* pressed = std::exchange(pressed_, nullptr);
        if (pressed && pressed == HoveredControl()) {
            Click(pressed->GetNode());
        }
    }
}

void UISystem::Draw() {
    for (UIRoot* root : roots_) {
        auto visit = [&](const Node& node, const Mat4& frame, size_t depth) {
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
