/*
 * Publishes its node as the UI root on Awake; OnDestroy leaves a root set later by another node
 * alone.
 */
#include "game/flow/ui_get_root.h"

namespace rr {

void UIGetRoot::Awake() {
    objUIRoot = &GetNode();
}

void UIGetRoot::OnDestroy() {
    if (objUIRoot == &GetNode()) {
        objUIRoot = nullptr;
    }
}

}  // namespace rr
