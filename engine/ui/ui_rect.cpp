/*
 * Hands out the shared rectangle field table, instantiated for UIRect at compile time.
 */
#include "engine/ui/ui_rect.h"

#include "engine/ui/ui_rect_fields.h"

namespace eng {

std::span<const SceneField<UIRect>> UIRect::SceneFields() {
    static constexpr std::array kFields = RectFields<UIRect>();
    return kFields;
}

}  // namespace eng
