#pragma once

#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/ui_label.h"

namespace rr {

// Scene references of the screens may be missing (the loader has logged it); these leave them alone.
void SetLabel(eng::UILabel* label, std::string_view text);
void SetShown(eng::Node* node, bool shown);
void SetShown(eng::Component* component, bool shown);

}  // namespace rr
