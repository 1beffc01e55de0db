#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"

namespace rr {

// The shell: aimed once, it flies straight along its forward axis, explodes on the road and returns itself
// to the pool on a hit or once it is more than kMaxFlight units from where it was aimed.
class Bullet : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<Bullet>> SceneFields();

    static constexpr float kMaxFlight = 100;

    float fSpeed = 40;
    eng::Vec2 vecStartPos{0, 0};
    bool bIsStart = false;

    void OnEnable() override { bIsStart = false; }
    void OnDisable() override { bIsStart = false; }
    void OnDestroy() override { bIsStart = false; }
    void FixedUpdate() override;
    void OnOriginShift(const eng::Vec3& by) override { vecStartPos -= eng::Vec2(by.x, by.y); }
    void OnTriggerEnter(eng::Collider2D& other) override;

    void SetFlyTarget(const eng::Vec3& target);

  private:
    // Back to the pool, only while the pool still counts it as out.
    void DespawnSelf();
};

}  // namespace rr
