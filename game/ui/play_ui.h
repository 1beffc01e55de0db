#pragma once

#include <cstdint>
#include <span>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class TweenAlpha;
class TweenScale;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace eng

namespace rr {

class UIBurst;

// The screen of a run: metres, shells and coins; it measures the run's distance from the main camera,
// shows the progress toward the next tank and unlocks it when the run reaches its distance.
class PlayUI : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<PlayUI>> SceneFields();

    static inline PlayUI* _instance = nullptr;

    eng::UILabel* lblMeters = nullptr;
    eng::UILabel* lblBullet = nullptr;
    eng::UILabel* lblCoin = nullptr;
    eng::UILabel* lblAddCoin = nullptr;
    // Kept as spelled: scene-file key, see docs/glossary.md.
    UIBurst* psMoneyEFX = nullptr;
    eng::Node* objShowPrgunlock = nullptr;
    eng::UIProgressBar* prgUnlock = nullptr;
    eng::Node* objUnlockTank = nullptr;
    eng::UISprite* sprUnlockTankIcon = nullptr;
    UIBurst* psUnlock = nullptr;
    eng::TweenAlpha* twAlphaUnlockIcon = nullptr;
    UIBurst* psShowFarBestScore = nullptr;
    eng::Node* objBestScore = nullptr;
    eng::TweenAlpha* twAlphaBestScore = nullptr;
    eng::TweenScale* twScaleBestScore = nullptr;
    bool bIsHaveTankUnlock = false;
    int32_t nNeedUnlockTankIndex = 1;
    // Icon of the tank the progress bar leads to (art of the bar; the unlock display has its own).
    eng::UISprite* sprNextTankIcon = nullptr;

    PlayUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void InitAll();
    void ShowCoin();
    void ShowBullet();
    void ShowGameOverAddCoinEFX();
    void ShowGameOverBestMeter();
    void PlayFarBestScoreEFX();

  private:
    void ShowMeters();
    void CheckHaveTankUnlock();
    void ShowUnlockPrg();
    // Kept as spelled: called by name, see docs/glossary.md.
    void HidAddCoinEFX();
    CurrentInstance<PlayUI> current_{_instance, *this};
};

}  // namespace rr
