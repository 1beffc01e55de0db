/*
 * Builds a colour tween whose getter and setter hold a plain pointer to the sprite, so the sprite
 * must outlive their use.
 */
#include "engine/render/sprite_tweens.h"

#include "engine/render/sprite_renderer.h"

namespace eng {

Tween& DoColor(Tweens& tweens, SpriteRenderer& sprite, const Color& end, float duration) {
    SpriteRenderer* target = &sprite;
    return tweens.To(
        target, [target] { return target->GetColor(); }, [target](const Color& c) { target->SetColor(c); },
        end, duration);
}

}  // namespace eng
