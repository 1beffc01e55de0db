/*
 * Interpolates a node's local scale between two vectors, one step per Apply call, overwriting
 * whatever scale the node had.
 */
#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/math.h"
#include "engine/ui/ui_tweener.h"

namespace eng {

// Scales its node (local scale) from `From` to `To`.
class TweenScale : public UITweener {
  public:
    static std::span<const SceneField<TweenScale>> SceneFields();

    const Vec3& From() const { return from_; }
    void SetFrom(const Vec3& scale) { from_ = scale; }
    const Vec3& To() const { return to_; }
    void SetTo(const Vec3& scale) { to_ = scale; }

  protected:
    // Works per axis: from 1 to 2, a t of 0.5 gives 1.5. A t outside 0..1 is not clamped and goes
    // past the ends.
    void Apply(float t) override { GetNode().SetLocalScale(from_ + (to_ - from_) * t); }

  private:
    Vec3 from_{1, 1, 1};
    Vec3 to_{1, 1, 1};
};

}  // namespace eng
