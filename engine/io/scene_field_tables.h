#pragma once

#include <string>

#include "engine/io/component_registry.h"

namespace eng {

// The field tables of docs/scene-format.md, one per component registered with its field list, as Markdown.
std::string SceneFieldTables(const ComponentRegistry& registry);

}  // namespace eng
