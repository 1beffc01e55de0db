#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"
#include "game/flow/current_instance.h"

namespace eng {
class TweenAlpha;
class UIBoxCollider;
class UIButton;
class UILabel;
class UISprite;
class UIToggle;
}  // namespace eng

namespace rr {

class MyDataManager;
class UIBurst;

// The screen between runs: coins, best distance and shells, the four upgrades, the tank shop whose
// buttons fan out, the sound switch and the leaderboard button.
class MainUI : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<MainUI>> SceneFields();

    static inline MainUI* _instance = nullptr;

    eng::UILabel* lblCoins = nullptr;
    eng::UILabel* lblBulletNum = nullptr;
    eng::UILabel* lblBestScore = nullptr;
    eng::UIButton* btnShop = nullptr;
    eng::UISprite* sprShopBtnIcon = nullptr;
    std::vector<eng::UIButton*> btnT;
    std::vector<eng::UIToggle*> togChoose;
    std::vector<eng::Node*> objLockIco;
    std::vector<eng::UIBoxCollider*> spheCol;
    eng::UIButton* btnBGbtn = nullptr;
    eng::Node* objTapStart = nullptr;
    eng::UISprite* sprOpenState = nullptr;
    eng::TweenAlpha* twAlphaOpenState = nullptr;
    eng::TweenAlpha* twAlphaTankInfo = nullptr;
    eng::UILabel* lblTankInfoBullet = nullptr;
    eng::UILabel* lblTankInfoPower = nullptr;
    eng::UILabel* lblTankInfoWeight = nullptr;
    eng::UILabel* lblTankInfoMoney = nullptr;
    float fMoveTankBtnX = 0;
    float fMoveTankBtnY = 0;
    float fMoveTankBtnSpeed = 0;
    float fMoveTankBtnDelayTime = 0;
    eng::UIButton* btnAudio = nullptr;
    eng::UISprite* sprAudioIcon = nullptr;
    eng::UIButton* btnRank = nullptr;
    eng::UIButton* btnDaily = nullptr;
    eng::UIButton* btnSettings = nullptr;
    eng::UIButton* btnBulletUpgrade = nullptr;
    eng::UIButton* btnPowerUpgrade = nullptr;
    eng::UIButton* btnWeightUpgrade = nullptr;
    eng::UIButton* btnEarnMoneyUpgrade = nullptr;
    eng::UILabel* lblBulletLv = nullptr;
    eng::UILabel* lblPowerLv = nullptr;
    eng::UILabel* lblWeightLv = nullptr;
    eng::UILabel* lblEarnMoneyLv = nullptr;
    eng::UILabel* lblBulletUpNeedCoin = nullptr;
    eng::UILabel* lblPowerUpNeedCoin = nullptr;
    eng::UILabel* lblWeightUpNeedCoin = nullptr;
    eng::UILabel* lblEarnMoneyUpNeedCoin = nullptr;
    eng::UILabel* lblAddCoin = nullptr;
    // Kept as spelled: scene-file key, see docs/glossary.md.
    UIBurst* psMoneyEFX = nullptr;
    // Colour of a price label whose upgrade the player cannot pay for, and of one that can be bought.
    eng::Color colPriceTooDear{0.85f, 0.2f, 0.15f, 1};
    eng::Color colPriceAffordable{1, 1, 1, 1};

    MainUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitAll();
    void ShowHourAddCoinEFX(int64_t lCoin);
    // Kept as spelled: called by name, see docs/glossary.md.
    void HidHourAddCoinEFX();

    void LoadChooseState();
    void LoadLockState();
    void LoadAudioBtnState();
    void LoadUpgradeState();
    void LoadCoins();
    void LoadBulletNum();
    void LoadBestScore();
    void LoadShopBtnIcon();
    // The sound switch, as its button flips it (the pause overlay offers it too).
    void ToggleSound();

    void OnOpenShop(eng::UIButton& button);
    void OnChooseTank(eng::UIButton& pressed);
    void OnAudio(eng::UIButton& button);
    void OnRank(eng::UIButton& button);
    void OnDaily(eng::UIButton& button);
    void OnSettings(eng::UIButton& button);
    void OnShopBack(eng::UIButton& button);
    void ShowUpgradeCards(bool shown);
    void OnBulletUpgrade(eng::UIButton& button);
    void OnPowerUpgrade(eng::UIButton& button);
    void OnWeightUpgrade(eng::UIButton& button);
    void OnEarnMoneyUpgrade(eng::UIButton& button);

    bool IsShopOpen() const { return bShopOpen; }
    const eng::Vec3& RestingTankBtnPos() const { return vecMoveBtnOldPos; }
    const eng::Color& OpenShopStateColor() const { return colorOpenShopState; }

  private:
    // One of the four purchases.
    struct UpgradeRule {
        const char* name;  // in the purchase event
        int64_t MyDataManager::*price;
        int32_t MyDataManager::*level;
        float factor;  // the price after a purchase, times the one paid
        void (*takeNewLevel)(MyDataManager& profile);
        bool changesShells;
        eng::UIButton* MainUI::*button;
        void (MainUI::*onClick)(eng::UIButton&);
        eng::UILabel* MainUI::*lblLevel;
        eng::UILabel* MainUI::*lblPrice;
    };
    enum UpgradeIndex { kBulletUpgrade, kPowerUpgrade, kWeightUpgrade, kEarnMoneyUpgrade };
    static const std::array<UpgradeRule, 4> kUpgradeRules;

    // What an upgrade's price label shows once its level is the highest.
    static constexpr const char* kMaxLevelLabel = "Max";

    // Nothing changes when the coins do not cover the price, or the level is the highest.
    void Buy(const UpgradeRule& rule);
    static bool AtMaxLevel(const UpgradeRule& rule);
    void ShowTankBtnMove();
    // Price labels the coins do not cover are coloured as too dear.
    void ShowPriceStates() const;

    bool bShopOpen = false;
    eng::Vec3 vecMoveBtnOldPos{0, 0, 0};
    eng::Vec3 vecMovebtnPos{0, 0, 0};
    eng::Color colorOpenShopState;
    CurrentInstance<MainUI> current_{_instance, *this};
};

}  // namespace rr
