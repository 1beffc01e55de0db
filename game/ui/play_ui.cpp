/*
 * Keeps the in-run display current and unlocks tanks by distance. LateUpdate drives it: when the
 * camera reaches a new whole metre, it stores the distance in PlayDatas, then refreshes the label
 * and the unlock bar. InitAll prepares a run and, through CheckHaveTankUnlock, picks the tank that
 * ShowUnlockPrg then measures progress against. Counters and unlocked tanks live in PlayDatas and
 * MyDataManager, while this class remembers just the current target and whether there is one. The
 * best-score and coin effects are separate calls that play on top of this.
 */
#include "game/ui/play_ui.h"

#include <string>

#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/tank/tank_icons.h"
#include "game/ui/main_camera_x.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_refs.h"
#include "game/ui/ui_sound.h"

namespace rr {
namespace {

// Whole metres of a camera x, truncated toward zero and kept inside the 64-bit range.
int64_t WholeMeters(double x) {
    // Converting a double outside the 64-bit range is undefined, so such values are caught first.
    // The negated test also catches NaN, which fails both comparisons and ends as 0, as a hugely
    // negative x does. In range, 12.9 gives 12 and -0.5 gives 0.
    if (!(x > -9.2e18 && x < 9.2e18)) {
        return x > 0 ? INT64_MAX : 0;
    }
    return static_cast<int64_t>(x);
}

}  // namespace

PlayUI::PlayUI() {
    // Invoke finds the method by this name, so the string must match the one in
    // ShowGameOverAddCoinEFX.
    BindMethod("HidAddCoinEFX", [this] { HidAddCoinEFX(); });
}

void PlayUI::Awake() {
    current_.Take();
}

void PlayUI::OnDestroy() {
    current_.Release();
}

void PlayUI::Start() {
    SetShown(lblAddCoin, false);
    SetShown(objUnlockTank, false);
    // The node switches itself off last, so the screen stays hidden until something activates it.
    GetNode().SetActive(false);
}

void PlayUI::LateUpdate() {
    // After game over the distance is frozen, even if the camera still moves.
    if (GameRunManager::_instance && GameRunManager::_instance->bGameOver) {
        return;
    }
    const int64_t m = WholeMeters(MainCameraX(*GetEngine()));
    // The distance only grows: at 12, rolling back to 11 changes nothing. Label and bar are
    // therefore touched once per new metre rather than every frame.
    if (PlayDatas::L_lMeters < m) {
        PlayDatas::L_lMeters = m;
        ShowMeters();
        ShowUnlockPrg();
    }
}

void PlayUI::InitAll() {
    if (objBestScore) {
        objBestScore->SetActive(false);
        // Zero is also where the scale tween in ShowGameOverBestMeter starts.
        objBestScore->SetLocalScale(eng::Vec3(0, 0, 0));
    }
    // These show what PlayDatas holds at this moment, so its counters must be set for the new run
    // before InitAll is called.
    ShowMeters();
    ShowBullet();
    CheckHaveTankUnlock();
}

void PlayUI::ShowCoin() {
    SetLabel(lblCoin, std::to_string(MyDataManager::instance->lCoins));
}

void PlayUI::ShowBullet() {
    SetLabel(lblBullet, std::to_string(PlayDatas::N_nBullet));
}

void PlayUI::ShowMeters() {
    SetLabel(lblMeters, std::to_string(PlayDatas::L_lMeters));
}

void PlayUI::CheckHaveTankUnlock() {
    bIsHaveTankUnlock = false;
    const std::vector<bool>& unlocked = MyDataManager::instance->bLockTankState;
    // An entry that is true means unlocked. The first false one becomes the target: true, true,
    // false, false gives index 2. Both bounds are needed, as the list's length may differ from
    // kTankCount.
    for (size_t i = 0; i < unlocked.size() && i < static_cast<size_t>(kTankCount); ++i) {
        if (!unlocked[i]) {
            nNeedUnlockTankIndex = static_cast<int32_t>(i);
            bIsHaveTankUnlock = true;
            break;
        }
    }
    // With every tank unlocked the progress display is hidden and ShowUnlockPrg returns at once;
    // nNeedUnlockTankIndex then keeps its old value and must not be used.
    SetShown(objShowPrgunlock, bIsHaveTankUnlock);
    if (bIsHaveTankUnlock && sprNextTankIcon) {
        sprNextTankIcon->SetSpriteName(TankIconName(nNeedUnlockTankIndex));
    }
    if (prgUnlock) {
        prgUnlock->SetValue(0);
    }
    // Takes away the unlock picture and burst that an earlier run may have left.
    SetShown(objUnlockTank, false);
    if (psUnlock) {
        psUnlock->Clear();
    }
}

void PlayUI::ShowUnlockPrg() {
    if (!bIsHaveTankUnlock || !PlayDatas::_instance) {
        return;
    }
    const float needed = PlayDatas::_instance->fUnlockTankMeters[static_cast<size_t>(nNeedUnlockTankIndex)];
    // Compares this run's distance with the target tank's threshold. If that were 500, 250 metres
    // would fill half the bar.
    const float progress = static_cast<float>(PlayDatas::L_lMeters) / needed;
    if (prgUnlock) {
        prgUnlock->SetValue(progress);
    }
    // Without a bar the progress itself decides, kept in the bar's range.
    const float value = prgUnlock ? prgUnlock->Value() : (progress >= 1 ? 1.0f : 0.0f);
    if (value < 1) {
        return;
    }
    // Ends the search for this target, so the unlock below happens once and later metres return
    // early. A further tank becomes the target when CheckHaveTankUnlock runs again, so one run of
    // InitAll allows at most one unlock.
    bIsHaveTankUnlock = false;
    if (prgUnlock) {
        prgUnlock->SetValue(1);
    }
    std::vector<bool>& unlocked = MyDataManager::instance->bLockTankState;
    unlocked[static_cast<size_t>(nNeedUnlockTankIndex)] = true;
    if (sprUnlockTankIcon && nNeedUnlockTankIndex >= 1 && nNeedUnlockTankIndex < kTankCount) {
        sprUnlockTankIcon->SetSpriteName(TankIconName(nNeedUnlockTankIndex));
    }
    PlayUISound(PoolNames::Audio_Unlock);
    SetShown(objUnlockTank, true);
    if (psUnlock) {
        psUnlock->Play();
    }
    if (twAlphaUnlockIcon) {
        // The icon stays solid for 1.2 seconds, then fades over 0.5, so it is gone after 1.7. Its
        // parent objUnlockTank stays active until CheckHaveTankUnlock hides it.
        twAlphaUnlockIcon->SetFrom(1);
        twAlphaUnlockIcon->SetTo(0);
        twAlphaUnlockIcon->SetDelay(1.2f);
        twAlphaUnlockIcon->SetDuration(0.5f);
        twAlphaUnlockIcon->ResetToBeginning();
        twAlphaUnlockIcon->PlayForward();
    }
    GameEvents::Emit("unlock", {{"tank", nNeedUnlockTankIndex}});
}

void PlayUI::PlayFarBestScoreEFX() {
    PlayUISound(PoolNames::Audio_BestRecord);
    if (psShowFarBestScore) {
        // Clearing first drops what is left of an earlier burst, so the effect starts afresh.
        psShowFarBestScore->Clear();
        psShowFarBestScore->Play();
    }
    GameEvents::Emit("best_passed");
}

void PlayUI::ShowGameOverAddCoinEFX() {
    SetShown(lblAddCoin, true);
    SetLabel(lblAddCoin, "+" + std::to_string(PlayDatas::L_lScore));
    if (psMoneyEFX) {
        psMoneyEFX->Play();
    }
    // Hides the label again after half a second, through the name bound in the constructor.
    Invoke("HidAddCoinEFX", 0.5f);
}

void PlayUI::HidAddCoinEFX() {
    SetShown(lblAddCoin, false);
}

void PlayUI::ShowGameOverBestMeter() {
    SetShown(objBestScore, true);
    if (twAlphaBestScore) {
        twAlphaBestScore->SetFrom(0);
        twAlphaBestScore->SetTo(1);
        twAlphaBestScore->ResetToBeginning();
        twAlphaBestScore->PlayForward();
    }
    if (twScaleBestScore) {
        // InitAll left objBestScore at scale zero, so this growth to full size is what makes it
        // visible, together with the fade.
        twScaleBestScore->SetFrom(eng::Vec3(0, 0, 0));
        twScaleBestScore->SetTo(eng::Vec3(1, 1, 1));
        twScaleBestScore->ResetToBeginning();
        twScaleBestScore->PlayForward();
    }
}

std::span<const eng::SceneField<PlayUI>> PlayUI::SceneFields() {
    constexpr auto kScreen = eng::MissingComponent::kScreen;
    // Static because the returned span only points at the array and must outlive the call. Each
    // string is the key looked up in scene files, so renaming a member must leave it alone. Only
    // sprNextTankIcon is marked optional.
    static constexpr std::array kFields{
        eng::Reference<&PlayUI::lblMeters, kScreen>("lblMeters", "", "UILabel"),
        eng::Reference<&PlayUI::lblBullet, kScreen>("lblBullet", "", "UILabel"),
        eng::Reference<&PlayUI::lblCoin, kScreen>("lblCoin", "", "UILabel"),
        eng::Reference<&PlayUI::lblAddCoin, kScreen>("lblAddCoin", "", "UILabel"),
        eng::Reference<&PlayUI::psMoneyEFX, kScreen>("psMoneyEFX", "", "UIBurst"),
        eng::Reference<&PlayUI::objShowPrgunlock, kScreen>("objShowPrgunlock", ""),
        eng::Reference<&PlayUI::prgUnlock, kScreen>("prgUnlock", "", "UIProgressBar"),
        eng::Reference<&PlayUI::objUnlockTank, kScreen>("objUnlockTank", ""),
        eng::Reference<&PlayUI::sprUnlockTankIcon, kScreen>("sprUnlockTankIcon", "", "UISprite"),
        eng::Reference<&PlayUI::psUnlock, kScreen>("psUnlock", "", "UIBurst"),
        eng::Reference<&PlayUI::twAlphaUnlockIcon, kScreen>("twAlphaUnlockIcon", "", "TweenAlpha"),
        eng::Reference<&PlayUI::psShowFarBestScore, kScreen>("psShowFarBestScore", "", "UIBurst"),
        eng::Reference<&PlayUI::objBestScore, kScreen>("objBestScore", ""),
        eng::Reference<&PlayUI::twAlphaBestScore, kScreen>("twAlphaBestScore", "", "TweenAlpha"),
        eng::Reference<&PlayUI::twScaleBestScore, kScreen>("twScaleBestScore", "", "TweenScale"),
        eng::Reference<&PlayUI::sprNextTankIcon, kScreen, eng::Presence::kOptional>("sprNextTankIcon", "",
                                                                                    "UISprite"),
    };
    return kFields;
}

}  // namespace rr
