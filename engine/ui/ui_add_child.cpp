/*
 * Builds a child through a factory and resets it while it is still detached.
 */
#include "engine/ui/ui_add_child.h"

namespace eng {

Node* AddChild(Node& parent, const std::function<std::unique_ptr<Node>()>& factory) {
    // Calling an empty std::function would throw, so it is tested first.
    std::unique_ptr<Node> child = factory ? factory() : nullptr;
    if (!child) {
        return nullptr;
    }
    child->SetLocalPosition(Vec3(0, 0, 0));
    child->SetLocalRotation(Quat(1, 0, 0, 0));
    child->SetLocalScale(Vec3(1, 1, 1));
    child->SetLayerRecursively(parent.Layer());
    return &parent.AddChild(std::move(child));
}

}  // namespace eng
