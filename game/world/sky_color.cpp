/*
 * Reads the sky sprite's hue, saturation and value once in Awake, then builds each new tint from a
 * given hue and that stored saturation and value. Both setters therefore need Awake to have run
 * first: until then the stored value is 0, which gives black.
 */
#include "game/world/sky_color.h"

#include "engine/io/scene_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_tweens.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/world/road_color.h"

namespace rr {

void SkyColor::Awake() {
    current_.Take();
    if (sprMain) {
        const eng::Hsv hsv = eng::RgbToHsv(sprMain->GetColor());
        fSprMainH = hsv.h;
        fSprMainS = hsv.s;
        fSprMainV = hsv.v;
    }
}

void SkyColor::OnDestroy() {
    current_.Release();
    // The engine, the tween service and the sprite are each checked before the running fade is
    // killed, so teardown works without them.
    if (eng::Tweens* tweens = GetEngine() ? GetEngine()->FindService<eng::Tweens>() : nullptr;
        tweens && sprMain) {
        tweens->Kill(sprMain);
    }
}

void SkyColor::SetStartColor(float fH) {
    if (sprMain) {
        sprMain->SetColor(eng::HsvToRgb(fH, fSprMainS, fSprMainV));
    }
}

void SkyColor::ChangeColor(float fH) {
    colChange = eng::HsvToRgb(fH, fSprMainS, fSprMainV);
    if (sprMain) {
        eng::Tweens& tweens = GetEngine()->Service<eng::Tweens>();
        tweens.Kill(sprMain);  // one fade at a time, as on the road
        eng::DoColor(tweens, *sprMain, colChange, RoadColor::kFadeSeconds);
    }
}

std::span<const eng::SceneField<SkyColor>> SkyColor::SceneFields() {
    static constexpr std::array kFields{
        eng::Reference<&SkyColor::sprMain>("sprMain", "the sky's sprite", "SpriteRenderer"),
    };
    return kFields;
}

}  // namespace rr
