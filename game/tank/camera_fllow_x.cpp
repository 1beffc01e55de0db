/*
 * Steers a camera rig in fixed steps and shakes the camera inside it. The two movements are kept
 * apart: FixedUpdate moves the rig itself, while Shake tweens the camera's local position under
 * the rig. Awake finds the camera and stores the field of view from which the widening is later
 * measured; without a camera it switches the component off. InitAll brings rig, camera and field
 * of view back to where they began.
 */
#include "game/tank/camera_fllow_x.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "game/data/player_settings.h"
#include "game/flow/game_run_manager.h"
#include "game/game_bounds.h"

namespace rr {
namespace {

// The clamp keeps a long step or a high speed from carrying the result past b.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void CameraFllowX::Awake() {
    current_.Take();
    vecPos = {0, 0};
    camera_ = GetNode().GetComponentInChildren<eng::Camera>(true);
    if (!camera_) {
        eng::Log::Error("CameraFllowX on " + GetNode().Path() +
                        ": no camera under the rig; the view stays put");
        SetEnabled(false);
        return;
    }
    fOldSize = camera_->FieldOfView();
    fNewSize = fOldSize;
}

void CameraFllowX::OnDestroy() {
    current_.Release();
}

void CameraFllowX::InitAll() {
    vecPos = {0, 0};
    GetNode().SetPosition({0, 0, 0});
    fMaxX = GetNode().Position().x;
    if (camera_) {
        camera_->SetFieldOfView(fOldSize);
        camera_->GetNode().SetLocalPosition({0, 0, -kCameraDistance});
    }
}

void CameraFllowX::FixedUpdate() {
    if (GameRunManager::_instance && GameRunManager::_instance->bGameOver) {
        return;
    }
    if (!transFllow || !camera_) {
        return;
    }
    const float dt = GetEngine()->GetTime().fixedDeltaTime;
    const eng::Vec3 p = transFllow->Position();
    // The tank must be ahead of the rig and also of the camera, which a shake may have pushed
    // further right. Otherwise vecPos.x keeps its value, so the view does not go back when the
    // tank does.
    if (p.x > fMaxX && p.x > camera_->GetNode().Position().x) {
        vecPos.x = Lerp(vecPos.x, p.x, fSpeed * dt);
    }
    // With fMaxY at 10, a tank at y 12 gives a target of 6, and one at y 30 gives the cap of 10.
    const float h = p.y * 0.5f >= fMaxY ? fMaxY : p.y * 0.5f;
    // Height catches up five times as fast as x: at fSpeed 1 and a step of 0.02 s, 10 percent of
    // the gap is closed, against 2 percent sideways.
    vecPos.y = Lerp(vecPos.y, h, fSpeed * 5 * dt);
    if (vecPos.y <= 0) {
        vecPos.y = 0;
    }
    eng::Node& rig = GetNode();
    rig.SetPosition({vecPos.x, vecPos.y, 0});
    fMaxX = rig.Position().x;
    vecOrth = {rig.Position().x, 0, 0};
    if (vecPos.y > 0) {
        // vecOrth is the point at y 0 under the rig, so the distance is the rig's height: at
        // height 4 a field of view of 60 widens to 68.
        fNewSize = fOldSize + 2 * glm::distance(vecOrth, rig.Position());
        camera_->SetFieldOfView(fNewSize);
    } else if (camera_->FieldOfView() != fOldSize) {
        camera_->SetFieldOfView(fOldSize);
    }
}

void CameraFllowX::ShootShakeCam() {
    Shake(fShootSharkTime, fShootSharkValue, nShootSharkNum, false);
}

void CameraFllowX::BoomShakeCam() {
    Shake(fCameraSharkTime, fCameraSharkValue, nCameraSharkNum, true);
}

void CameraFllowX::Shake(float duration, float strength, int vibrato, bool snapping) {
    if (!camera_) {
        return;
    }
    eng::Node& node = camera_->GetNode();
    // Back to rest first, so that a shake cut short by the next shot leaves no offset behind for
    // the new one to build on.
    node.SetLocalPosition({0, 0, -kCameraDistance});
    // The shake runs all the same (it draws from the run's generator and moves the camera the road is
    // streamed ahead of); with reduced motion only the picture is drawn from the camera's place at rest.
    camera_->SetDrawnLocalPosition(ReducedMotion() ? std::optional(node.LocalPosition()) : std::nullopt);
    auto& tweens = GetEngine()->Service<eng::Tweens>();
    tweens.Kill(&node);
    tweens.DoShakePosition(node, duration, strength, vibrato, 90, snapping, true);
}

std::span<const eng::SceneField<CameraFllowX>> CameraFllowX::SceneFields() {
    using eng::Required;
    static constexpr std::array kFields{
        eng::Reference<&CameraFllowX::transFllow>("transFllow", "the node the rig follows (the tank)"),
        Required<&CameraFllowX::fSpeed>("fSpeed", "catch-up speed, per second", GameBounds::kCameraSpeed),
        Required<&CameraFllowX::fMaxY>("fMaxY", "highest y of the rig", GameBounds::kCameraMaxY),
        Required<&CameraFllowX::fShootSharkTime>("fShootSharkTime", "seconds of a shot's shake",
                                                 GameBounds::kShakeTime),
        Required<&CameraFllowX::fShootSharkValue>("fShootSharkValue", "strength of a shot's shake",
                                                  GameBounds::kShakeStrength),
        Required<&CameraFllowX::nShootSharkNum>("nShootSharkNum", "back-and-forths of a shot's shake",
                                                GameBounds::kShakeCount),
        Required<&CameraFllowX::fCameraSharkTime>("fCameraSharkTime", "seconds of an explosion's shake",
                                                  GameBounds::kShakeTime),
        Required<&CameraFllowX::fCameraSharkValue>("fCameraSharkValue", "strength of an explosion's shake",
                                                   GameBounds::kShakeStrength),
        Required<&CameraFllowX::nCameraSharkNum>("nCameraSharkNum", "back-and-forths of an explosion's shake",
                                                 GameBounds::kShakeCount),
    };
    // The span points at the static array, so it stays valid after the return.
    return kFields;
}

}  // namespace rr
