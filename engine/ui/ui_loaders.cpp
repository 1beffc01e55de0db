/*
 * Registers each UI component type under the name that identifies it in the component registry, in
 * a single call on the registry passed in.
 */
#include "engine/ui/ui_loaders.h"

#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"

namespace eng {

// The names are plain strings, so renaming a class does not change them; scene data that uses a
// name depends on it staying the same.
void RegisterUiLoaders(ComponentRegistry& registry) {
    registry.RegisterFields<UIRoot>("UIRoot");
    registry.RegisterFields<UIRect>("UIRect");
    registry.RegisterFields<UISprite>("UISprite");
    registry.RegisterFields<UILabel>("UILabel");
    registry.RegisterFields<UIProgressBar>("UIProgressBar");
    registry.RegisterFields<UIButton>("UIButton");
    registry.RegisterFields<UIBoxCollider>("UIBoxCollider");
    registry.RegisterFields<UIToggle>("UIToggle");
    registry.RegisterFields<TweenAlpha>("TweenAlpha");
    registry.RegisterFields<TweenScale>("TweenScale");
}

}  // namespace eng
