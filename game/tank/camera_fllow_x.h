#pragma once

#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"
#include "game/flow/current_instance.h"

namespace eng {
class Camera;
}

namespace rr {

// Moves the camera rig after the tank: to the right only, up with half the tank's height (capped, never
// below 0), widening the field of view with the rig's height. Also shakes the camera on a shot.
// Kept as spelled: scene-file key, see docs/glossary.md.
class CameraFllowX : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<CameraFllowX>> SceneFields();

    static constexpr float kCameraDistance = 45;

    static inline CameraFllowX* _instance = nullptr;

    // Kept as spelled: scene-file keys, this one and the shake fields below, see docs/glossary.md.
    eng::Node* transFllow = nullptr;
    float fSpeed = 1;
    float fMaxY = 10;
    float fShootSharkTime = 0.2f;
    float fShootSharkValue = 0.3f;
    int nShootSharkNum = 10;
    float fCameraSharkTime = 0.3f;
    float fCameraSharkValue = 1;
    int nCameraSharkNum = 10;
    eng::Vec2 vecPos{0, 0};
    eng::Vec3 vecOrth{0, 0, 0};
    float fOldSize = 60;
    float fNewSize = 60;
    float fMaxX = 0;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnOriginShift(const eng::Vec3& by) override;

    void InitAll();
    void ShootShakeCam();
    void BoomShakeCam();  // the explosion shake: named by the game's design; no caller yet

    // The main camera: the camera under the rig.
    eng::Camera* MainCamera() const { return camera_; }

  private:
    void Shake(float duration, float strength, int vibrato, bool snapping);

    eng::Camera* camera_ = nullptr;
    CurrentInstance<CameraFllowX> current_{_instance, *this};
};

}  // namespace rr
