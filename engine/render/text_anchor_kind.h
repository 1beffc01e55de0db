#pragma once

#include "engine/io/scene_kind.h"
#include "engine/render/text_layout.h"

namespace eng {

// A text anchor, written by its name ("UpperLeft" ... "LowerRight").
template <>
struct SceneKind<TextAnchor> : NamedSceneKind<TextAnchor, kTextAnchorNames> {};

}  // namespace eng
