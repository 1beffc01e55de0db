#pragma once

#include <functional>
#include <memory>

#include "engine/scene/node.h"

namespace eng {

// Builds a node with `factory` and puts it under `parent` with its local placement reset (position 0, no
// rotation, scale 1) and the parent's layer on it and all its descendants, before its components wake.
// Returns the new child, or nullptr when the factory is empty or builds nothing.
Node* AddChild(Node& parent, const std::function<std::unique_ptr<Node>()>& factory);

}  // namespace eng
