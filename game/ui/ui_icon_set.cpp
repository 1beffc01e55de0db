/*
 * Registers the screens' icons on awaking, so the component must already belong to an engine.
 */
#include "game/ui/ui_icon_set.h"

#include "engine/scene/engine.h"
#include "engine/ui/sprite_registry.h"
#include "game/ui/ui_icons.h"

namespace rr {

void UIIconSet::Awake() {
    RegisterUiIcons(GetEngine()->Service<eng::SpriteRegistry>());
}

}  // namespace rr
