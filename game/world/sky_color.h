#pragma once

#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class SpriteRenderer;
}

namespace rr {

// Tints the sky with a hue while keeping the saturation and value the sky was authored with.
class SkyColor : public eng::Behaviour {
  public:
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
