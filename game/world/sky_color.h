#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class SpriteRenderer;
}

namespace rr {

// Tints the sky with a hue while keeping the saturation and value the sky was authored with.
class SkyColor : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<SkyColor>> SceneFields();

    static inline SkyColor* _instance = nullptr;

    eng::SpriteRenderer* sprMain = nullptr;
    float fSprMainH = 0, fSprMainS = 0, fSprMainV = 0;
    eng::Color colChange;

    void Awake() override;
    void OnDestroy() override;

    void SetStartColor(float fH);
    void ChangeColor(float fH);

  private:
    CurrentInstance<SkyColor> current_{_instance, *this};
};

}  // namespace rr
