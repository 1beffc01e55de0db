/*
 * Setters that accept null, so screens can pass on references a scene left unset.
 */
#include "game/ui/ui_refs.h"

namespace rr {

void SetLabel(eng::UILabel* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void SetShown(eng::Node* node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// Switches the component's whole node, and with it everything else on that node.
void SetShown(eng::Component* component, bool shown) {
    if (component) {
        component->GetNode().SetActive(shown);
    }
}

}  // namespace rr
