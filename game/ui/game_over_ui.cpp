/*
 * Takes a finished run from its coin offer to the next menu. ShowGameOverCollectUI leaves the
 * run's coins in PlayDatas::L_lScore; either button hands them, plain or doubled, to Collect,
 * which credits the profile and starts the cover's fade in. From there the fades' finish callbacks
 * drive the steps: GameOverStartEnd has the run manager reset behind the cover and starts the fade
 * out, and GameOverEndEnd clears bGameOver.
 */
#include "game/ui/game_over_ui.h"

#include <string>

#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/daily/daily_board_link.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/daily_road_session.h"
#include "game/data/coin_math.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/ui/main_camera_x.h"
#include "game/ui/play_ui.h"
#include "game/ui/screen_ads.h"
#include "game/ui/screen_links.h"
#include "game/ui/ui_refs.h"
#include "game/ui/ui_sound.h"

namespace rr {
namespace {

const eng::Color kUnofferedGrey{0.5f, 0.5f, 0.5f, 1};

// Sets the range before rewinding and playing, so a fade that already ran starts over from `from`.
// A null fade does nothing and no finish callback comes, so the caller has to move on by itself.
void RestartFade(eng::TweenAlpha* fade, float from, float to) {
    if (fade) {
        fade->SetFrom(from);
        fade->SetTo(to);
        fade->ResetToBeginning();
        fade->PlayForward();
    }
}

// A missing session service counts as an ordinary run.
bool DailyRun(eng::Engine& engine) {
    const auto* daily = engine.FindService<DailyRoadSession>();
    return daily && daily->Active();
}

}  // namespace

void GameOverUI::Awake() {
    current_.Take();
    SetShown(objCollectParent, false);
    if (btnCollect) {
        btnCollect->AddOnClick([this](eng::UIButton& button) { OnCollect(button); });
    }
    if (btnCollectX2) {
        btnCollectX2->AddOnClick([this](eng::UIButton& button) { OnCollectX2(button); });
    }
    if (sprCollectX2) {
        // Kept because ShowGameOverCollectUI greys the sprite when there is no offer and needs
        // this colour to undo it.
        colX2Old = sprCollectX2->GetColor();
    }
    if (twAlphaGameOverStart) {
        twAlphaGameOverStart->AddOnFinished([this] { GameOverStartEnd(); });
    }
    if (twAlphaGameOverEnd) {
        twAlphaGameOverEnd->AddOnFinished([this] { GameOverEndEnd(); });
    }
}

void GameOverUI::OnDestroy() {
    current_.Release();
}

void GameOverUI::ShowGameOverCollectUI() {
    // The coins' rule is in floats; a run's metres are within a float's whole numbers.
    const auto x = static_cast<float>(MainCameraX(*GetEngine()));
    const bool daily = DailyRun(*GetEngine());
    // A daily run earns nothing: its road is the same all day and its levels are not the player's own.
    PlayDatas::L_lScore = daily ? 0 : AddBonusCoins(x, PlayDatas::F_AddMoney);
    SetLabel(lblCoin, std::to_string(PlayDatas::L_lScore));
    // The random draw comes last, so it is spent only when the run is not a daily one and an
    // advert is ready.
    const bool offered = !daily && RewardedAdReady() && OfferDrawn(GetEngine()->GetRandom());
    if (sprCollectX2) {
        sprCollectX2->SetColor(offered ? colX2Old : kUnofferedGrey);
    }
    if (btnCollectX2) {
        if (auto* collider = btnCollectX2->GetNode().GetComponent<eng::UIBoxCollider>()) {
            // The colour only shows the state; the collider is switched with it, and back on when
            // a later run has an offer.
            collider->SetEnabled(offered);
        }
    }
    SetShown(objCollectParent, true);
    // lBestScore still holds the old best here, since Collect raises it only after the tap.
    // Equalling the best does not count as beating it.
    if (PlayUI::_instance && !daily && MyDataManager::instance->lBestScore < PlayDatas::L_lMeters) {
        PlayUI::_instance->ShowGameOverBestMeter();
    }
}

// The advert is an extra: the coins are credited whether or not one is shown.
void GameOverUI::OnCollect(eng::UIButton&) {
    if (InterstitialAdReady() && OfferDrawn(GetEngine()->GetRandom())) {
        ShowInterstitialAd();
    }
    Collect(PlayDatas::L_lScore, false);
}

void GameOverUI::OnCollectX2(eng::UIButton&) {
    if (RewardedAdReady()) {
        ShowRewardedAd();
    }
    // Doubles by adding the amount to itself, so 120 is credited as 240; L_lScore itself keeps the
    // single amount.
    Collect(AddCoinsSaturating(PlayDatas::L_lScore, PlayDatas::L_lScore), true);
}

void GameOverUI::Collect(int64_t lCoinsAdded, bool bDoubled) {
    RestartFade(twAlphaGameOverStart, 0, 1);
    SetShown(objGameOverStart, true);
    MyDataManager& profile = *MyDataManager::instance;
    // The balance is raised before PlayUI is told to show the coins.
    profile.lCoins = AddCoinsSaturating(profile.lCoins, lCoinsAdded);
    if (PlayUI::_instance) {
        PlayUI::_instance->ShowCoin();
        PlayUI::_instance->ShowGameOverAddCoinEFX();
    }
    PlayUISound(PoolNames::Audio_Coin);
    PlayUISound(PoolNames::Audio_UI_Click);
    const DailyRoadSession* daily = GetEngine()->FindService<DailyRoadSession>();
    // A daily run is kept under its day and leaves lBestScore and the best replay alone, however
    // far it went.
    if (daily && daily->Active()) {
        const auto* ghosts = GetEngine()->FindService<DailyGhosts>();
        // The track stays empty when there is no ghost service or nothing was recorded; the run is
        // kept all the same.
        std::vector<uint8_t> ghost =
            ghosts && !ghosts->LiveTrack().Empty() ? ghosts->LiveTrack().Pack() : std::vector<uint8_t>{};
        if (profile.KeepDailyRun(daily->Day().value_or(0), PlayDatas::L_lMeters, std::move(ghost))) {
            GameEvents::Emit("daily_best", {{"metres", PlayDatas::L_lMeters}});
        }
        // The board link gets each collected daily run, not just those that KeepDailyRun accepts
        // as a new best.
        if (auto* online = GetEngine()->FindService<DailyBoardLink>()) {
            online->Collected(PlayDatas::L_lMeters, profile.lastReplay);
        }
    } else if (profile.lBestScore < PlayDatas::L_lMeters) {
        // Score and replay are both updated before PostBestScore, which takes no arguments.
        profile.lBestScore = PlayDatas::L_lMeters;
        profile.KeepLastAsBestReplay();
        PostBestScore();
    }
    SetShown(objCollectParent, false);
    GameEvents::Emit("collect", {{"coins", lCoinsAdded}, {"doubled", bDoubled}});
    // Comes after the coins, best score and replay have changed, so the checkpoint covers them
    // all.
    profile.Checkpoint("collect");
    // Without its fade (left out of a damaged scene) the screen goes on at once instead of waiting for
    // a fade that never ends.
    if (!twAlphaGameOverStart) {
        GameOverStartEnd();
    }
}

// Runs when the first cover has reached full alpha. The second cover starts at alpha 1 and takes
// its place, so the world's reset in GameOverEnd stays hidden.
void GameOverUI::GameOverStartEnd() {
    SetShown(objGameOverStart, false);
    RestartFade(twAlphaGameOverEnd, 1, 0);
    SetShown(objGameOverEnd, true);
    if (GameRunManager::_instance) {
        GameRunManager::_instance->GameOverEnd();
    }
    // The same fallback as in Collect: with no fade out there is no finish callback to wait for.
    if (!twAlphaGameOverEnd) {
        GameOverEndEnd();
    }
}

// bGameOver is cleared only here, once the cover has gone, not at the reset itself.
void GameOverUI::GameOverEndEnd() {
    SetShown(objGameOverEnd, false);
    if (GameRunManager::_instance) {
        GameRunManager::_instance->bGameOver = false;
    }
}

// The strings are keys in the scene files and must match them. The table is static, so the
// returned span stays valid after the call.
std::span<const eng::SceneField<GameOverUI>> GameOverUI::SceneFields() {
    constexpr auto kScreen = eng::MissingComponent::kScreen;
    static constexpr std::array kFields{
        eng::Reference<&GameOverUI::objCollectParent, kScreen>("objCollectParent", ""),
        eng::Reference<&GameOverUI::lblCoin, kScreen>("lblCoin", "", "UILabel"),
        eng::Reference<&GameOverUI::btnCollect, kScreen>("btnCollect", "", "UIButton"),
        eng::Reference<&GameOverUI::btnCollectX2, kScreen>("btnCollectX2", "", "UIButton"),
        eng::Reference<&GameOverUI::sprCollectX2, kScreen>("sprCollectX2", "", "UISprite"),
        eng::Reference<&GameOverUI::objGameOverStart, kScreen>("objGameOverStart", ""),
        eng::Reference<&GameOverUI::twAlphaGameOverStart, kScreen>("twAlphaGameOverStart", "", "TweenAlpha"),
        eng::Reference<&GameOverUI::objGameOverEnd, kScreen>("objGameOverEnd", ""),
        eng::Reference<&GameOverUI::twAlphaGameOverEnd, kScreen>("twAlphaGameOverEnd", "", "TweenAlpha"),
    };
    return kFields;
}

}  // namespace rr
