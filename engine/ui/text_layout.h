#pragma once

#include <string_view>

#include "engine/render/font_cache.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vector_shapes.h"

namespace eng {

// Replaces `out` with one textured quad per inked glyph of `text` ('\n' starts a line), `size` units per
// line, drawn from `atlas`, in a frame with y down. The block of lines is placed inside `box` by
// `alignment` (UpperLeft: against the box's top-left corner; MiddleCenter: centred in it; ...), each line
// aligned on its own. Reuses `out`'s storage.
// Width and height of `text` laid out at `size` units per line: its widest line and its lines.
Vec2 TextExtent(std::string_view text, float size, FontAtlas& atlas);

void LayoutText(std::string_view text, float size, TextAnchor alignment, const UIBox& box, FontAtlas& atlas,
                ShapeMesh& out);

}  // namespace eng
