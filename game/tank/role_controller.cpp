/*
 * Drives the tank by the recoil of its own shots, from the parked pose on the menu to the end of
 * the run. InitAll parks and rocks it; Update then waits for a press in the world and calls Shot,
 * whose first call also starts the run. Touching the road starts a tumble that two methods keep
 * going by turns, until a shot cuts it off. The last shell sets bIsNoBullet, after which Update
 * waits for the body to fall asleep and ends the run. Rocking is a tween on the node and tumbling
 * one on the body, and each has to be killed before something else moves the tank.
 */
#include "game/tank/role_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/physics_bounds.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/pool/spawn_pool.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_manager.h"
#include "game/daily/daily_road_session.h"
#include "game/data/my_data_manager.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/flow/pools_manager.h"
#include "game/game_bounds.h"
#include "game/tank/bullet.h"
#include "game/tank/camera_fllow_x.h"
#include "game/tank/shot_stock.h"
#include "game/tank/tank_icons.h"
#include "game/tank/tumble_table.h"
#include "game/ui/play_ui.h"

namespace rr {
namespace {

// Returns true when the value is absent, so that Awake can gather the answers.
bool Missing(const RoleController& tank, const void* value, const std::string& field) {
    if (value) {
        return false;
    }
    eng::Log::Error("RoleController on " + tank.GetNode().Path() + ": no " + field +
                    "; the tank is switched off");
    return true;
}

}  // namespace

void RoleController::Awake() {
    current_.Take();
    bool incomplete = false;
    // Using |= still calls Missing after an earlier gap, where || would not, so a single load logs
    // all the absent fields.
    incomplete |= Missing(*this, rigbody, "rigbody");
    incomplete |= Missing(*this, col, "col");
    incomplete |= Missing(*this, transShotPos, "transShotPos");
    incomplete |= Missing(*this, transBulletLookAt, "transBulletLookAt");
    incomplete |= Missing(*this, phmTankGameing.get(), "phmTankGameing");
    incomplete |= Missing(*this, phmTankStop.get(), "phmTankStop");
    for (int i = 0; i < kTankCount; ++i) {
        const std::string index = std::to_string(i);
        incomplete |= Missing(*this, objTanks[i], "objTanks[" + index + "]");
        incomplete |= Missing(*this, transFirePos[i], "transFirePos[" + index + "]");
    }
    if (incomplete) {
        // The other methods use these references without checking them, so a tank that lacks one
        // must not run. InitAll looks at Enabled for the same reason.
        SetEnabled(false);
        return;
    }
    // Private copies: changing one tank's surface must not change anything else that shares the material.
    phmTankGameing = std::make_shared<eng::PhysicsMaterial2D>(*phmTankGameing);
    phmTankStop = std::make_shared<eng::PhysicsMaterial2D>(*phmTankStop);
    RegisterTankIcons(GetEngine()->Service<eng::SpriteRegistry>(), objTanks);
}

void RoleController::OnDestroy() {
    current_.Release();
    // The tweens target this node and its body, and the tumble's completion callback calls back
    // into this object, so they must not outlive it.
    if (GetEngine() && rigbody) {
        KillObjectTweens();
        KillBodyTweens();
    }
}

void RoleController::InitAll() {
    if (!Enabled()) {
        return;
    }
    bIsFirstShot = true;
    SetMaterial(phmTankGameing);
    bIsNoBullet = false;
    bInLandRotate = false;
    bIsStart = false;
    KillObjectTweens();
    KillBodyTweens();
    // Node and body are given the same pose, so that neither pulls the other away from it. Asleep
    // and without gravity, the tank stays parked until the first shot restores kRunGravity.
    GetNode().SetPosition(kParkedPosition);
    GetNode().SetEulerAngles({0, 0, kParkedTilt});
    rigbody->SetPosition({kParkedPosition.x, kParkedPosition.y});
    rigbody->SetRotation(kParkedTilt);
    rigbody->Sleep();
    rigbody->SetGravityScale(0);
    StartRocking();
    ShowChooseTank();
    ResetTrial();
}

// Fills the pools for the current tank and shell count, one pool a call when all is false, so the
// work is spread over the frames of the menu. With all set, it makes whatever is left at once.
// When nothing is left, a call costs two comparisons.
void RoleController::StockForRun(bool all) {
    eng::SpawnPool* pool = PoolsManager::POOL_OBJS;
    if (!pool) {
        return;
    }
    const int tank = PlayDatas::TankIndex();
    // Another tank or shell count starts again from the first pool. The warning sits inside this
    // branch, so it is logged once per change and not in each frame.
    if (tank != stockedTank_ || PlayDatas::N_nBullet != stockedShells_) {
        stockedTank_ = tank;
        stockedShells_ = PlayDatas::N_nBullet;
        nextStockedPool_ = 0;
        if (stockedShells_ > kMostShellsStocked) {
            eng::Log::Warning("RoleController: " + std::to_string(stockedShells_) +
                              " shells a run; the pool is stocked for " + std::to_string(kMostShellsStocked) +
                              " and may grow during runs");
        }
    }
    while (nextStockedPool_ < kShotPools) {
        StockShotPool(*pool, tank, stockedShells_, nextStockedPool_++);
        if (!all) {
            break;
        }
    }
}

void RoleController::ShowChooseTank() {
    // On the daily road everyone drives the same tank, whatever the profile has chosen.
    const auto* daily = GetEngine()->FindService<DailyRoadSession>();
    const int chosen = daily && daily->Active()  ? PlayDatas::N_nChooseTankIndex
                       : MyDataManager::instance ? MyDataManager::instance->nChooseTankIndex
                                                 : 0;
    // An index outside the tank list falls back to the first tank: with 7 tanks, a stored 9 shows
    // tank 0.
    const int p = chosen >= 0 && chosen < kTankCount ? chosen : 0;
    for (eng::Node* tank : objTanks) {
        if (tank) {
            tank->SetActive(false);
        }
    }
    if (objTanks[p]) {
        objTanks[p]->SetActive(true);
    }
    // Shots leave from the muzzle of the tank that is shown, so the two must change together.
    transNowFirePos = transFirePos[p];
}

// Works out the recoil strength and the speed limit that Shot uses. Power level 10 gives 10 *
// 0.025 + 3 = 3.25, and weight level 10 gives 10 * 2.2 + 25 = 47. The cap of 250 applies before
// the tank's own bonus: weight level 110 would give 267 and is cut to 250, and a bonus level of 4
// then raises it to 257.
void RoleController::LoadPowerAndWeightPower() {
    const int t = PlayDatas::TankIndex();
    const PlayDatas* datas = PlayDatas::_instance;
    fShotPower = static_cast<float>(PlayDatas::N_nPowerLevel) * 0.025f + 3;
    fMaxPower = std::min(static_cast<float>(PlayDatas::N_nWeightLevel) * 2.2f + 25, 250.0f);
    if (datas) {
        fShotPower = fShotPower + static_cast<float>(datas->nAddPowerLevel[t]) * 0.025f;
        fMaxPower = fMaxPower + static_cast<float>(datas->nMinusWeightLevel[t]) * 1.75f;
    }
}

void RoleController::Update() {
    if (!bIsStart) {
        // An upgrade or another tank chosen on the menu changes what the run needs.
        StockForRun(false);
    }
    GameRunManager* run = GameRunManager::_instance;
    if ((run && run->bGameOver) || PointerOverControl()) {
        return;
    }
    if (auto* camera = eng::FindMainCamera(*GetEngine())) {
        // Projects the screen's origin onto the plane z = 0: with the camera at z -45, the depth
        // passed is 45. The x of the result is the left edge of the view, and a tank further
        // behind it than kOutOfViewMargin has lost the run.
        vecTemp = {0, 0, -camera->GetNode().Position().z};
        vecOutPos = camera->ScreenToWorldPoint(vecTemp);
        if (GetNode().Position().x < vecOutPos.x - kOutOfViewMargin) {
            RoleOutGameOver();
            // The run has ended: the rest of the step neither ends it again nor fires.
            return;
        }
    }
    if (bIsNoBullet) {
        // The last shot still carries the tank on, so the run ends when the body has come to rest
        // and not when the shells run out.
        if (rigbody->IsSleeping()) {
            StopAndGameOver();
        }
        return;
    }
    // A press that began on a control or an overlay is theirs (the UI claimed it), in whatever frame it
    // is released and whatever the click hid.
    if (GetEngine()->GetInput().PointerDownInWorld()) {
        Shot();
    }
}

bool RoleController::PointerOverControl() const {
    auto* ui = GetEngine()->FindService<eng::UISystem>();
    return ui && ui->IsPointerOverControl();
}

void RoleController::Shot() {
    if (!bIsStart) {
        // A tap in the first frames of the menu: what is left to stock is made before the run starts.
        StockForRun(true);
        bIsStart = true;
        // Must come before the force is worked out below, which uses the power and limits read
        // here.
        LoadPowerAndWeightPower();
        if (GameRunManager::_instance) {
            GameRunManager::_instance->GameStart();
        }
        KillObjectTweens();
        rigbody->SetGravityScale(kRunGravity);
    }
    // Clearing the flag lets the next contact with the road start a new tumble. The old one is
    // killed, as its tween would go on turning the body against the spin of this shot.
    bInLandRotate = false;
    KillBodyTweens();
    KillObjectTweens();
    // The offset is not normalised, so the distance of transShotPos from the pivot scales the
    // recoil as well. With an offset of (1, 2) and a power of 3.25 the force is (3.25, 6.5): the
    // first shot makes it (4.875, 9.75), a later one (3.9, 2.925), flatter and further forward.
    const eng::Vec3 d = transShotPos->Position() - GetNode().Position();
    vecForce = fShotPower * eng::Vec2(d.x, d.y);
    if (bIsFirstShot) {
        vecForce *= 1.5f;
        bIsFirstShot = false;
    } else {
        vecForce.x *= 1.2f;
        vecForce.y *= 0.45f;
    }
    rigbody->AddForce(vecForce, eng::ForceMode2D::Impulse);
    rigbody->AddTorque(-fTorque, eng::ForceMode2D::Force);
    // Sideways speed may be twice the upward or downward speed: a fMaxPower of 47 allows 94 along
    // x and 47 along y.
    const float maxX = 2 * fMaxPower;
    const auto cap = [this](bool over, float x, float y) {
        if (over) {
            vecMaxForce = {x, y};
            rigbody->SetVelocity(vecMaxForce);
        }
    };
    eng::Vec2 v = rigbody->Velocity();
    cap(v.x > maxX, maxX, v.y);
    // Each cap writes both components, so the velocity is read again before the next one. From
    // (120, 60) the first cap gives (94, 60) and the second (94, 47); with the old reading, the
    // second would put 120 back.
    v = rigbody->Velocity();
    cap(v.y > fMaxPower, v.x, fMaxPower);
    v = rigbody->Velocity();
    cap(v.x < -maxX, -maxX, v.y);
    v = rigbody->Velocity();
    cap(v.y < -fMaxPower, v.x, -fMaxPower);
    if (rigbody->AngularVelocity() > fMaxRotate) {
        rigbody->SetAngularVelocity(fMaxRotate);
    }
    if (rigbody->AngularVelocity() < -fMaxRotate) {
        rigbody->SetAngularVelocity(-fMaxRotate);
    }
    // Counted down before the display and the event, so that both give what is left after this
    // shot: 0 for the last one.
    PlayDatas::N_nBullet = PlayDatas::N_nBullet - 1;
    if (PlayUI::_instance) {
        PlayUI::_instance->ShowBullet();
    }
    GameEvents::Emit("shot", {{"shells_left", PlayDatas::N_nBullet}});
    ShowFireEFX();
    if (CameraFllowX::_instance) {
        CameraFllowX::_instance->ShootShakeCam();
    }
    if (AudioManager::_instance) {
        AudioManager::_instance->Spawn2DAudio(PoolNames::Audio_Shoot);
    }
    if (PlayDatas::N_nBullet <= 0) {
        bIsNoBullet = true;
        KillBodyTweens();
        KillObjectTweens();
        // The stop material takes over while the tank is still moving, for the time until it comes
        // to rest.
        SetMaterial(phmTankStop);
    }
}

void RoleController::ShowFireEFX() {
    eng::SpawnPool* pool = PoolsManager::POOL_OBJS;
    if (!pool || !transNowFirePos) {
        return;
    }
    const int t = PlayDatas::TankIndex();
    // The effect takes the muzzle's rotation. The shell starts with the identity rotation, as
    // SetFlyTarget aims it right after the spawn.
    transPoolTempUse =
        pool->Spawn(PoolNames::strEFXShoot[t], transNowFirePos->Position(), transNowFirePos->Rotation());
    transPoolTempUse =
        pool->Spawn(PoolNames::strBullet[t], transNowFirePos->Position(), eng::Quat(1, 0, 0, 0));
    // By now this holds the shell, not the effect: the second spawn has replaced the first.
    if (!transPoolTempUse) {
        return;
    }
    if (auto* shell = transPoolTempUse->GetComponent<Bullet>()) {
        shell->SetFlyTarget(transBulletLookAt->Position());
    }
}

void RoleController::RoleOutGameOver() {
    StopAndGameOver();
}

// Both endings of a run come through here: left behind by the view, or at rest without shells. The
// tank is stilled before GameOver is called, so whatever reacts to the end finds it at rest.
void RoleController::StopAndGameOver() {
    rigbody->Sleep();
    rigbody->SetGravityScale(0);
    KillObjectTweens();
    KillBodyTweens();
    if (GameRunManager::_instance) {
        GameRunManager::_instance->GameOver();
    }
}

void RoleController::ResetTrial() {
    // The trail is optional: Awake does not ask for it.
    if (trailRender) {
        trailRender->Clear();
    }
}

void RoleController::StartGame() {
    StartRocking();
}

void RoleController::StartRocking() {
    // Swings between the current tilt and kRockedTilt, one second each way, without end, so it has
    // to be stopped with KillObjectTweens. InitAll sets the parked tilt first, which makes that
    // the other end of the swing.
    GetEngine()
        ->Service<eng::Tweens>()
        .DoLocalRotate(GetNode(), {0, 0, kRockedTilt}, 1, eng::RotateMode::Shortest)
        .SetEase(eng::Ease::InOutQuad)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void RoleController::OnTriggerStay(eng::Collider2D& other) {
    if (bIsNoBullet) {
        // This runs again and again while the contact lasts, so the gravity is compared first and
        // set once.
        if (rigbody->GravityScale() != kStopGravity) {
            rigbody->SetGravityScale(kStopGravity);
        }
        return;
    }
    // The flag lets one landing start one tumble, although the contact is reported repeatedly. The
    // spin is set to 0 first, so that the tween alone turns the body.
    if (other.Tag() == "Map" && !bInLandRotate) {
        rigbody->SetAngularVelocity(0);
        bInLandRotate = true;
        InLandRndRotateOne();
    }
}

void RoleController::OnTriggerExit(eng::Collider2D&) {
    if (!bIsNoBullet && bInLandRotate) {
        // This prepares the next landing but leaves the running tumble alone: it goes on in the
        // air until a shot or the next TumbleStep kills its tween.
        bInLandRotate = false;
    }
}

// This method and InLandRndRotateTwo name each other as the follow-up, so the tumble goes on step
// after step until its tween is killed.
void RoleController::InLandRndRotateOne() {
    TumbleStep(&RoleController::InLandRndRotateTwo);
}

void RoleController::InLandRndRotateTwo() {
    TumbleStep(&RoleController::InLandRndRotateOne);
}

void RoleController::TumbleStep(void (RoleController::*next)()) {
    // The choice depends on the previous target and draws from the engine's generator, so a replay
    // with the same seed and the same steps tumbles the same way. An extra draw anywhere would
    // shift the ones that follow.
    const float target = ChooseTumbleTarget(fLastRotateAngle, GetEngine()->GetRandom(), nChance);
    fRotateAngle = target;
    fLastRotateAngle = target;
    // Kills the tween before, so that no two of them turn the body at once.
    KillBodyTweens();
    GetEngine()
        ->Service<eng::Tweens>()
        .DoRotate(*rigbody, target, fInLandRotateSpeed)
        .SetSpeedBased()
        .SetEase(eng::Ease::Linear)
        .OnComplete([this, next] { (this->*next)(); });
}

void RoleController::SetMaterial(const std::shared_ptr<eng::PhysicsMaterial2D>& material) {
    // Set on body and collider alike, so that neither keeps the material of the previous phase.
    rigbody->SetSharedMaterial(material);
    col->SetSharedMaterial(material);
}

void RoleController::KillObjectTweens() {
    // Tweens are found by their target: the node for the rocking, the body for the tumble. That is
    // why there are two methods and why most callers need both.
    GetEngine()->Service<eng::Tweens>().Kill(&GetNode());
}

void RoleController::KillBodyTweens() {
    GetEngine()->Service<eng::Tweens>().Kill(rigbody);
}

namespace {

std::shared_ptr<eng::PhysicsMaterial2D> ReadMaterial(const eng::FieldReader& fields, std::string_view key) {
    const std::optional<eng::FieldReader> values = fields.Object(key);
    // Without the object the result is null, which Awake then reports as a missing material before
    // it switches the tank off.
    if (!values) {
        return nullptr;
    }
    const float friction = eng::BoundedFloat(*values, "friction", eng::PhysicsBounds::kFriction);
    const float bounciness = eng::BoundedFloat(*values, "bounciness", eng::PhysicsBounds::kBounciness);
    return std::make_shared<eng::PhysicsMaterial2D>(friction, bounciness);
}

// One node per tank, in tank order.
void ResolveTankNodes(const eng::FieldReader& fields, eng::LoadContext& context, std::string_view key,
                      std::array<eng::Node*, kTankCount>& out) {
    if (fields.StringList(key).size() != kTankCount) {
        // A list of the wrong length is reported here. An absent one leaves the nodes null, and
        // Awake logs them one by one.
        if (fields.Has(key)) {
            fields.Report(key, "needs " + std::to_string(kTankCount) + " node paths, one per tank");
        }
        return;
    }
    context.ResolveNodeList(fields, key, [&out](const std::vector<eng::Node*>& nodes) {
        std::copy_n(nodes.begin(), kTankCount, out.begin());
    });
}

// eng::Custom takes a function that knows its own key, so each field needs a small reader of its
// own, even where two share the work.
void ReadTanks(RoleController& tank, const eng::FieldReader& fields, eng::LoadContext& context) {
    ResolveTankNodes(fields, context, "objTanks", tank.objTanks);
}

void ReadFirePositions(RoleController& tank, const eng::FieldReader& fields, eng::LoadContext& context) {
    ResolveTankNodes(fields, context, "transFirePos", tank.transFirePos);
}

void ReadFlyingMaterial(RoleController& tank, const eng::FieldReader& fields, eng::LoadContext&) {
    tank.phmTankGameing = ReadMaterial(fields, "phmTankGameing");
}

void ReadStopMaterial(RoleController& tank, const eng::FieldReader& fields, eng::LoadContext&) {
    tank.phmTankStop = ReadMaterial(fields, "phmTankStop");
}

// This text is not tied to eng::PhysicsBounds, whose limits ReadMaterial applies, so a change to
// those must be repeated here.
constexpr std::string_view kMaterial = "object {friction 0..10, bounciness 0..1}";

}  // namespace

std::span<const eng::SceneField<RoleController>> RoleController::SceneFields() {
    using eng::Reference;
    using eng::Required;
    // The 7 in the two node path entries is plain text as well and has to follow kTankCount, which
    // ResolveTankNodes checks against.
    static constexpr std::array kFields{
        Reference<&RoleController::rigbody>("rigbody", "the tank's body", "Rigidbody2D"),
        Reference<&RoleController::col>("col", "the body's outline", "CapsuleCollider2D"),
        Reference<&RoleController::transShotPos>("transShotPos",
                                                 "the recoil pushes from the pivot towards it"),
        Reference<&RoleController::transBulletLookAt>("transBulletLookAt", "shells fly towards it"),
        Required<&RoleController::fTorque>("fTorque", "spin given by a shot", GameBounds::kTorque),
        Required<&RoleController::fMaxRotate>("fMaxRotate", "highest spin, degrees per second",
                                              GameBounds::kTurnSpeed),
        Required<&RoleController::fInLandRotateSpeed>("fInLandRotateSpeed",
                                                      "spin of a tumble after landing, degrees per second",
                                                      GameBounds::kTurnSpeed),
        eng::Custom<&ReadTanks>("objTanks", "7 node paths", "the tank bodies, one per tank"),
        eng::Custom<&ReadFirePositions>("transFirePos", "7 node paths", "muzzle of each tank"),
        eng::Custom<&ReadFlyingMaterial>("phmTankGameing", kMaterial, "the body's material during a run"),
        eng::Custom<&ReadStopMaterial>("phmTankStop", kMaterial, "the body's material once the run is over"),
        Reference<&RoleController::trailRender>("trailRender", "the trail behind the tank", "TrailRenderer"),
    };
    return kFields;
}

}  // namespace rr
