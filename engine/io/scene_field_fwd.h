#pragma once

namespace eng {

// One field of a component as scene files write it (engine/io/scene_fields.h).
template <typename T>
struct SceneField;
// A template with the name it was given by.
struct NamedTemplate;

}  // namespace eng
