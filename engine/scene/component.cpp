/*
 * Switches components on and off and calls OnEnable and OnDisable strictly in turn, with
 * enabledCalled_ remembering which came last.
 */
#include "engine/scene/component.h"

#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace eng {

Engine* Component::GetEngine() const {
    return node_ ? node_->GetEngine() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Outside an active, awoken state only the flag changes, and no hook is called.
    if (!node_ || !node_->GetEngine() || !node_->ActiveInHierarchy() || !awoken_) {
        return;
    }
    if (enabled && !enabledCalled_) {
        // Set before the hook, so that an OnEnable which disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (auto* behaviour = dynamic_cast<Behaviour*>(this)) {
            node_->GetEngine()->OnBehaviourEnabled(*behaviour);
        }
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

}  // namespace eng
