#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"
#include "game/data/play_datas.h"
#include "game/flow/current_instance.h"

namespace eng {
class CapsuleCollider2D;
class PhysicsMaterial2D;
class Rigidbody2D;
class TrailRenderer;
}  // namespace eng

namespace rr {

// The player's tank: every tap fires a shell whose recoil pushes the body along pivot -> transShotPos,
// with capped speeds; landings start chains of random tumbles. Owns the two rules that end a run: left
// behind the view, or out of shells and at rest.
class RoleController : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<RoleController>> SceneFields();

    static constexpr eng::Vec3 kParkedPosition{-10, 0, 0};
    static constexpr float kParkedTilt = 15;
    static constexpr float kRockedTilt = 35;
    static constexpr float kRunGravity = 7;
    static constexpr float kStopGravity = 4;
    // How far the tank may drop behind the view's left edge before the run ends.
    static constexpr float kOutOfViewMargin = 2.5f;

    static inline RoleController* _instance = nullptr;

    eng::Rigidbody2D* rigbody = nullptr;
    eng::CapsuleCollider2D* col = nullptr;
    eng::Node* transShotPos = nullptr;
    eng::Node* transBulletLookAt = nullptr;
    float fShotPower = 0;
    float fTorque = 0;
    float fMaxPower = 0;
    float fMaxRotate = 0;
    float fInLandRotateSpeed = 0;
    std::array<eng::Node*, kTankCount> objTanks{};
    std::array<eng::Node*, kTankCount> transFirePos{};
    // Kept as spelled: scene-file key, see docs/glossary.md.
    std::shared_ptr<eng::PhysicsMaterial2D> phmTankGameing;
    std::shared_ptr<eng::PhysicsMaterial2D> phmTankStop;
    eng::TrailRenderer* trailRender = nullptr;
    eng::Node* transNowFirePos = nullptr;
    eng::Node* transPoolTempUse = nullptr;
    bool bIsNoBullet = false;
    bool bInLandRotate = false;
    bool bIsStart = false;
    bool bIsFirstShot = true;
    float fRotateAngle = 0;
    float fLastRotateAngle = 0;
    int nChance = 0;
    eng::Vec2 vecForce{0, 0};
    eng::Vec2 vecMaxForce{0, 0};
    eng::Vec3 vecOutPos{0, 0, 0};
    eng::Vec3 vecTemp{0, 0, 0};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerStay(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;

    void InitAll();
    void ShowChooseTank();
    void LoadPowerAndWeightPower();
    void RoleOutGameOver();
    void ResetTrial();
    void StartGame();
    // Kept as spelled: shared names, see docs/glossary.md.
    void InLandRndRotateOne();
    void InLandRndRotateTwo();

  private:
    // Before a run: the pool holds what the run's shells can have live at once (game/tank/shot_stock.h),
    // one template a menu frame so that no frame makes them all; `all` finishes them at once.
    void StockForRun(bool all);
    void Shot();
    void ShowFireEFX();
    void SetMaterial(const std::shared_ptr<eng::PhysicsMaterial2D>& material);
    void StartRocking();
    void KillObjectTweens();
    void KillBodyTweens();
    // Ends the run: body asleep, no gravity, every tween stopped, then the run lifecycle's GameOver.
    void StopAndGameOver();
    // One tumble step; `next` is the step its completion runs.
    void TumbleStep(void (RoleController::*next)());
    // The UI raycast at the pointer: taps on a control belong to the control.
    bool PointerOverControl() const;
    int stockedTank_ = -1;
    int stockedShells_ = -1;
    int nextStockedPool_ = 0;
    CurrentInstance<RoleController> current_{_instance, *this};
};

}  // namespace rr
