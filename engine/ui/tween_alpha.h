#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweener.h"

namespace eng {

// Fades the alpha of its node's UIRect (and so of everything under it) from `From` to `To`.
class TweenAlpha : public UITweener {
  public:
    static std::span<const SceneField<TweenAlpha>> SceneFields();

    float From() const { return from_; }
    void SetFrom(float alpha) { from_ = alpha; }
    float To() const { return to_; }
    void SetTo(float alpha) { to_ = alpha; }

  protected:
    void Apply(float t) override;

  private:
    float from_ = 1;
    float to_ = 1;
    bool missingLogged_ = false;
};

}  // namespace eng
