/*
 * Runs the menu: upgrades, tank shop, sound switch and the ways into the leaderboard, settings and
 * daily road. What it shows comes from the saved profile; an action changes the profile, passes
 * what a run needs to PlayDatas, reloads the labels concerned and, when something was saved, ends
 * with a checkpoint. Start binds the buttons once, while InitAll reloads the whole screen and can
 * be called again. MyDataManager::instance must exist by then, but PlayDatas::_instance may be
 * null.
 */
#include "game/ui/main_ui.h"

#include <array>
#include <string>

#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"
#include "game/data/coin_math.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/data/profile_fields.h"
#include "game/flow/game_events.h"
#include "game/flow/game_run_manager.h"
#include "game/flow/pool_names.h"
#include "game/tank/tank_icons.h"
#include "game/ui/screen_links.h"
#include "game/ui/settings_panel.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_refs.h"
#include "game/ui/ui_sound.h"

namespace rr {
namespace {

// Connects a button to a MainUI member function. The click handler holds `ui` as a plain pointer,
// so the MainUI has to outlive the button's clicks. A button the scene lacks is skipped.
template <typename Handler>
void Bind(eng::UIButton* button, MainUI* ui, Handler handler) {
    if (button) {
        button->AddOnClick([ui, handler](eng::UIButton& clicked) { (ui->*handler)(clicked); });
    }
}

}  // namespace

// The four purchases, in the order of their buttons: what each costs and raises, how fast its price grows,
// and what the run parameters take from the new level.
const std::array<MainUI::UpgradeRule, 4> MainUI::kUpgradeRules = {{
    {"bullet", &MyDataManager::lBulletUpNeedCoin, &MyDataManager::nBulletLevel, 1.55f,
     [](MyDataManager&) {
         // PlayDatas works out the shell count itself, so there is no level to copy here as there
         // is for power and weight.
         if (PlayDatas::_instance) {
             PlayDatas::_instance->SetBullet();
         }
     },
     true, &MainUI::btnBulletUpgrade, &MainUI::OnBulletUpgrade, &MainUI::lblBulletLv,
     &MainUI::lblBulletUpNeedCoin},
    {"power", &MyDataManager::lPowerUpNeedCoin, &MyDataManager::nPowerLevel, 1.185f,
     [](MyDataManager& profile) { PlayDatas::N_nPowerLevel = profile.nPowerLevel; }, false,
     &MainUI::btnPowerUpgrade, &MainUI::OnPowerUpgrade, &MainUI::lblPowerLv, &MainUI::lblPowerUpNeedCoin},
    {"weight", &MyDataManager::lWeightUpNeedCoin, &MyDataManager::nWeightLevel, 1.185f,
     [](MyDataManager& profile) { PlayDatas::N_nWeightLevel = profile.nWeightLevel; }, false,
     &MainUI::btnWeightUpgrade, &MainUI::OnWeightUpgrade, &MainUI::lblWeightLv, &MainUI::lblWeightUpNeedCoin},
    {"earn_money", &MyDataManager::lEarnMoneyUpNeedCoin, &MyDataManager::nEarnMoneyLevel, 1.8f,
     [](MyDataManager&) {
         if (PlayDatas::_instance) {
             PlayDatas::_instance->SetAddMoney();
         }
     },
     false, &MainUI::btnEarnMoneyUpgrade, &MainUI::OnEarnMoneyUpgrade, &MainUI::lblEarnMoneyLv,
     &MainUI::lblEarnMoneyUpNeedCoin},
}};

MainUI::MainUI() {
    // Invoke finds the method by this string, so it must equal the one used in ShowHourAddCoinEFX.
    BindMethod("HidHourAddCoinEFX", [this] { HidHourAddCoinEFX(); });
}

void MainUI::Awake() {
    current_.Take();
    SetShown(lblAddCoin, false);
}

void MainUI::OnDestroy() {
    current_.Release();
}

void MainUI::Start() {
    bShopOpen = false;
    if (!btnT.empty() && btnT[0]) {
        // The first button's place stands for all of them: the shop's slide starts counting from
        // it, and closing sends every tank button back to this one point.
        vecMoveBtnOldPos = btnT[0]->GetNode().LocalPosition();
    }
    Bind(btnShop, this, &MainUI::OnOpenShop);
    // All tank buttons share one handler, which tells them apart by comparing pointers.
    for (eng::UIButton* button : btnT) {
        Bind(button, this, &MainUI::OnChooseTank);
    }
    Bind(btnAudio, this, &MainUI::OnAudio);
    Bind(btnRank, this, &MainUI::OnRank);
    Bind(btnDaily, this, &MainUI::OnDaily);
    Bind(btnSettings, this, &MainUI::OnSettings);
    Bind(btnBGbtn, this, &MainUI::OnShopBack);
    for (const UpgradeRule& rule : kUpgradeRules) {
        Bind(this->*rule.button, this, rule.onClick);
    }
}

// LoadChooseState goes first because it updates the tank's values in PlayDatas, the shell count
// among them, which LoadBulletNum shows later.
void MainUI::InitAll() {
    LoadChooseState();
    LoadLockState();
    LoadAudioBtnState();
    LoadUpgradeState();
    LoadCoins();
    LoadBulletNum();
    LoadBestScore();
}

// Call this after the coins have been credited: the balance label is read from the profile, and
// `lCoin` serves only for the "+" label.
void MainUI::ShowHourAddCoinEFX(int64_t lCoin) {
    LoadCoins();
    SetShown(lblAddCoin, true);
    SetLabel(lblAddCoin, "+" + std::to_string(lCoin));
    if (psMoneyEFX) {
        psMoneyEFX->Play();
    }
    // Takes the "+" label away again after a delay of 0.5.
    Invoke("HidHourAddCoinEFX", 0.5f);
}

void MainUI::HidHourAddCoinEFX() {
    SetShown(lblAddCoin, false);
}

// Brings everything that depends on the chosen tank into line with the profile: toggles, shop
// icon, PlayDatas and the info panel. Without PlayDatas the tank's shell bonus is 0 and the info
// labels keep their text.
void MainUI::LoadChooseState() {
    const MyDataManager& profile = *MyDataManager::instance;
    for (size_t i = 0; i < togChoose.size(); ++i) {
        if (togChoose[i]) {
            // Also switches the other toggles off, so at most one is left on.
            togChoose[i]->SetValue(static_cast<int32_t>(i) == profile.nChooseTankIndex);
        }
    }
    LoadShopBtnIcon();
    // Set before TankIndex() is asked, so that the index used for the tables below belongs to the
    // new choice.
    PlayDatas::N_nChooseTankIndex = profile.nChooseTankIndex;
    const int t = PlayDatas::TankIndex();
    PlayDatas* tables = PlayDatas::_instance;
    PlayDatas::N_nBDAddBullet = tables ? tables->nTankAddBullet[t] : 0;
    if (tables) {
        // The tank's bonus was stored just above, so it is in place when the shells are counted
        // again.
        tables->SetBullet();
        SetLabel(lblTankInfoBullet, "+" + std::to_string(tables->nTankAddBullet[t]));
        // A power level is shown as 5 percent and a weight level as 3: power level 4 reads "+20%",
        // weight level 2 reads "-6%". The money bonus is shown as plain levels.
        SetLabel(lblTankInfoPower, "+" + std::to_string(tables->nAddPowerLevel[t] * 5) + "%");
        SetLabel(lblTankInfoWeight, "-" + std::to_string(tables->nMinusWeightLevel[t] * 3) + "%");
        SetLabel(lblTankInfoMoney, "+lv." + std::to_string(tables->nAddMoneyLevel[t]));
    }
    LoadBulletNum();
}

// In spite of its name, a true entry in bLockTankState means the tank is unlocked.
void MainUI::LoadLockState() {
    const std::vector<bool>& unlocked = MyDataManager::instance->bLockTankState;
    for (size_t i = 0; i < objLockIco.size(); ++i) {
        // A tank beyond the end of the saved list counts as locked: with three entries, index 3
        // keeps its lock icon and its collider stays off.
        const bool open = i < unlocked.size() && unlocked[i];
        SetShown(objLockIco[i], !open);
        if (i < spheCol.size() && spheCol[i]) {
            spheCol[i]->SetEnabled(open);
        }
    }
}

void MainUI::LoadAudioBtnState() {
    if (sprAudioIcon) {
        sprAudioIcon->SetSpriteName(PlayDatas::B_ISAudio ? "UI_Icon_SoundOn" : "UI_Icon_SoundOff");
    }
}

bool MainUI::AtMaxLevel(const UpgradeRule& rule) {
    // Uses >= so that a saved level above the limit also counts as the maximum.
    return MyDataManager::instance->*rule.level >= kMaxUpgradeLevel;
}

void MainUI::LoadUpgradeState() {
    const MyDataManager& profile = *MyDataManager::instance;
    for (const UpgradeRule& rule : kUpgradeRules) {
        SetLabel(this->*rule.lblLevel, "Lv." + std::to_string(profile.*rule.level));
    }
    // At the maximum level the price gives way to kMaxLevelLabel, although the profile still holds
    // a number.
    for (const UpgradeRule& rule : kUpgradeRules) {
        SetLabel(this->*rule.lblPrice,
                 AtMaxLevel(rule) ? std::string(kMaxLevelLabel) : std::to_string(profile.*rule.price));
    }
    ShowPriceStates();
}

void MainUI::LoadCoins() {
    const MyDataManager& profile = *MyDataManager::instance;
    SetLabel(lblCoins, std::to_string(profile.lCoins));
    // A new balance can change which prices are within reach, so the colours are refreshed along
    // with the label.
    ShowPriceStates();
}

void MainUI::ShowPriceStates() const {
    const MyDataManager& profile = *MyDataManager::instance;
    for (const UpgradeRule& rule : kUpgradeRules) {
        if (eng::UILabel* label = this->*rule.lblPrice) {
            // Coins equal to the price are enough. A finished upgrade gets the "too dear" colour
            // however many coins there are.
            const bool buyable = profile.lCoins >= profile.*rule.price && !AtMaxLevel(rule);
            label->SetColor(buyable ? colPriceAffordable : colPriceTooDear);
        }
    }
}

void MainUI::LoadBulletNum() {
    SetLabel(lblBulletNum, std::to_string(PlayDatas::N_nBullet));
}

void MainUI::LoadBestScore() {
    SetLabel(lblBestScore, std::to_string(MyDataManager::instance->lBestScore));
}

void MainUI::LoadShopBtnIcon() {
    const int32_t index = MyDataManager::instance->nChooseTankIndex;
    // With an index outside the tanks the button keeps the icon it has; TankIconName is asked only
    // for valid ones.
    if (sprShopBtnIcon && index >= 0 && index < kTankCount) {
        sprShopBtnIcon->SetSpriteName(TankIconName(index));
    }
}

// The purchase shared by the four upgrades, with `rule` saying which profile fields to use. It
// takes the coins, raises price and level, passes the level on and then redraws. When the coins
// are short or the level is at its limit it returns without a sound or any change.
void MainUI::Buy(const UpgradeRule& rule) {
    MyDataManager& profile = *MyDataManager::instance;
    // A reference into the profile: assigning to `price` below changes the saved price.
    int64_t& price = profile.*rule.price;
    if (profile.lCoins < price || profile.*rule.level >= kMaxUpgradeLevel) {
        return;
    }
    PlayUISound(PoolNames::Audio_UI_Upgrade);
    // Copied now because the event has to report what was paid, and `price` is about to hold the
    // next level's cost.
    const int64_t paid = price;
    profile.lCoins = profile.lCoins - price;
    // Must follow the payment, or the player would be charged the raised price. At a price of 100,
    // the bullet factor 1.55 makes the next one about 155.
    price = MultiplyCoins(price, rule.factor);
    int32_t& level = profile.*rule.level;
    level = level + 1;
    GameEvents::Emit("purchase", {{"upgrade", rule.name}, {"price", paid}, {"level", level}});
    // Runs after the level was raised, since the power and weight rules copy it from the profile.
    rule.takeNewLevel(profile);
    LoadUpgradeState();
    LoadCoins();
    // Set only for the bullet upgrade, the one rule whose level changes the shell count.
    if (rule.changesShells) {
        LoadBulletNum();
    }
    // Last, so that coins, price and level have all changed by the time of the checkpoint.
    profile.Checkpoint("purchase");
}

void MainUI::OnBulletUpgrade(eng::UIButton&) {
    // The index constants must follow the order of kUpgradeRules; otherwise a button would buy
    // another button's upgrade.
    Buy(kUpgradeRules[kBulletUpgrade]);
}

void MainUI::OnPowerUpgrade(eng::UIButton&) {
    Buy(kUpgradeRules[kPowerUpgrade]);
}

void MainUI::OnWeightUpgrade(eng::UIButton&) {
    Buy(kUpgradeRules[kWeightUpgrade]);
}

void MainUI::OnEarnMoneyUpgrade(eng::UIButton&) {
    Buy(kUpgradeRules[kEarnMoneyUpgrade]);
}

// Finds the tank by the pressed button's place in btnT, so the order of that list in the scene
// decides which tank each button chooses. A button that matches none of the first kTankCount
// entries leaves the choice as it was, but the screen is still reloaded.
void MainUI::OnChooseTank(eng::UIButton& pressed) {
    MyDataManager& profile = *MyDataManager::instance;
    for (size_t i = 0; i < btnT.size() && i < static_cast<size_t>(kTankCount); ++i) {
        if (btnT[i] == &pressed) {
            profile.nChooseTankIndex = static_cast<int32_t>(i);
            PlayDatas::N_nChooseTankIndex = static_cast<int32_t>(i);
        }
    }
    LoadChooseState();
    ShowChosenTank();
    PlayUISound(PoolNames::Audio_UI_Click);
    GameEvents::Emit("tank_chosen", {{"tank", profile.nChooseTankIndex}});
    profile.Checkpoint("tank_chosen");
}

// The same button opens and closes the shop, as ShowTankBtnMove acts on bShopOpen.
void MainUI::OnOpenShop(eng::UIButton&) {
    PlayUISound(PoolNames::Audio_UI_Click);
    // Starts again from the rest place; otherwise each opening would add its steps to the last
    // one's and the column would drift away.
    vecMovebtnPos = vecMoveBtnOldPos;
    ShowTankBtnMove();
}

// Flips the shop between open and closed. bShopOpen changes at once, not when the slides end, so a
// second tap during the slide turns it round.
void MainUI::ShowTankBtnMove() {
    eng::Tweens& tweens = GetEngine()->Service<eng::Tweens>();
    for (eng::UIButton* button : btnT) {
        if (button) {
            // Stops slides still running from the last tap, including delayed ones, so that two
            // moves do not pull at the same button.
            tweens.Kill(&button->GetNode());
        }
    }
    if (!bShopOpen) {
        SetShown(objTapStart, false);
        ShowUpgradeCards(false);
        eng::Random& random = GetEngine()->GetRandom();
        const float r = random.Range(0.0f, 1.0f);
        const float g = random.Range(0.0f, 1.0f);
        const float b = random.Range(0.0f, 1.0f);
        // A new random tint for each opening. Its alpha is fixed at 1; how strongly it shows is
        // left to the fade below.
        colorOpenShopState = eng::Color{r, g, b, 1};
        if (sprOpenState) {
            sprOpenState->SetColor(colorOpenShopState);
        }
        if (twAlphaOpenState) {
            twAlphaOpenState->SetFrom(0);
            twAlphaOpenState->SetTo(0.55f);
            twAlphaOpenState->ResetToBeginning();
            twAlphaOpenState->PlayForward();
        }
        if (twAlphaTankInfo) {
            twAlphaTankInfo->SetFrom(0);
            twAlphaTankInfo->SetTo(1);
            twAlphaTankInfo->SetDuration(0.3f);
            twAlphaTankInfo->ResetToBeginning();
            twAlphaTankInfo->PlayForward();
        }
        SetShown(btnBGbtn, true);
        bShopOpen = true;
        for (size_t i = 0; i < btnT.size(); ++i) {
            // Each button goes one step further than the one before, so button i ends i + 1 steps
            // from the rest place: with a step of 100 in y, button 0 stops at 100 and button 2 at
            // 300. The step is added even for a missing button, which leaves a gap instead of
            // moving the others.
            vecMovebtnPos = vecMovebtnPos + eng::Vec3(fMoveTankBtnX, fMoveTankBtnY, 0);
            if (btnT[i]) {
                // The delay grows with the index, so the buttons set off one after another: with a
                // delay time of 0.05, button 2 waits 0.1.
                tweens.DoLocalMove(btnT[i]->GetNode(), vecMovebtnPos, fMoveTankBtnSpeed)
                    .SetDelay(static_cast<float>(i) * fMoveTankBtnDelayTime);
            }
        }
        return;
    }
    SetShown(objTapStart, true);
    ShowUpgradeCards(true);
    if (twAlphaOpenState) {
        twAlphaOpenState->SetFrom(0.6f);
        twAlphaOpenState->SetTo(0);
        twAlphaOpenState->ResetToBeginning();
        twAlphaOpenState->PlayForward();
    }
    if (twAlphaTankInfo) {
        twAlphaTankInfo->SetFrom(1);
        twAlphaTankInfo->SetTo(0);
        // Opening and closing share this tween, so each sets its own duration; without this line
        // closing would take the 0.3 of the opening.
        twAlphaTankInfo->SetDuration(0.2f);
        twAlphaTankInfo->ResetToBeginning();
        twAlphaTankInfo->PlayForward();
    }
    SetShown(btnBGbtn, false);
    bShopOpen = false;
    // The test comes before the decrement, so the unsigned index runs from the last button to 0
    // without wrapping, and an empty list is skipped. There is no delay here: all the buttons
    // return together.
    for (size_t i = btnT.size(); i-- > 0;) {
        if (btnT[i]) {
            tweens.DoLocalMove(btnT[i]->GetNode(), vecMoveBtnOldPos, fMoveTankBtnSpeed);
        }
    }
}

void MainUI::ShowUpgradeCards(bool shown) {
    // The open shop's tanks stand in a column over the cards, which cannot be pressed meanwhile.
    for (const UpgradeRule& rule : kUpgradeRules) {
        SetShown(this->*rule.button, shown);
    }
}

void MainUI::OnShopBack(eng::UIButton&) {}

void MainUI::OnAudio(eng::UIButton&) {
    ToggleSound();
}

// Changes the running flag and the saved one together, so that the choice holds now and in the
// profile. The click is played only when sound is turned on, and after the flag is set.
void MainUI::ToggleSound() {
    MyDataManager& profile = *MyDataManager::instance;
    if (PlayDatas::B_ISAudio) {
        PlayDatas::B_ISAudio = false;
        profile.bIsAudio = false;
        if (sprAudioIcon) {
            sprAudioIcon->SetSpriteName("UI_Icon_SoundOff");
        }
    } else {
        PlayDatas::B_ISAudio = true;
        profile.bIsAudio = true;
        PlayUISound(PoolNames::Audio_UI_Click);
        if (sprAudioIcon) {
            sprAudioIcon->SetSpriteName("UI_Icon_SoundOn");
        }
    }
    profile.Checkpoint("sound");
}

void MainUI::OnRank(eng::UIButton&) {
    PlayUISound(PoolNames::Audio_UI_Click);
    ShowLeaderboard();
}

void MainUI::OnSettings(eng::UIButton&) {
    // The button does nothing while the shop is open, and it makes no click then either.
    if (bShopOpen) {
        return;
    }
    PlayUISound(PoolNames::Audio_UI_Click);
    if (SettingsPanel* panel = GetEngine()->FindService<SettingsPanel>()) {
        panel->Show();
    }
}

void MainUI::OnDaily(eng::UIButton&) {
    // Tested before the click sound, so a tap that cannot start the daily road stays silent.
    if (bShopOpen || !GameRunManager::_instance) {
        return;
    }
    PlayUISound(PoolNames::Audio_UI_Click);
    GameRunManager::_instance->StartDailyRoad();
}

namespace {

// Zero is allowed for both times: the buttons then move at once or set off together. One message
// covers both fields, whichever is negative.
void CheckSlideTimes(MainUI& ui, const eng::FieldReader& fields, eng::LoadContext&) {
    if (ui.fMoveTankBtnSpeed < 0 || ui.fMoveTankBtnDelayTime < 0) {
        fields.ReportObject("fMoveTankBtnSpeed and fMoveTankBtnDelayTime must not be negative");
    }
}

}  // namespace

// The strings are scene-file keys, so a member may be renamed freely but its string may not.
// CheckSlideTimes stands after the two times it compares, and should stay behind them if entries
// are moved.
std::span<const eng::SceneField<MainUI>> MainUI::SceneFields() {
    constexpr auto kScreen = eng::MissingComponent::kScreen;
    static constexpr std::array kFields{
        eng::Reference<&MainUI::lblCoins, kScreen>("lblCoins", "", "UILabel"),
        eng::Reference<&MainUI::lblBulletNum, kScreen>("lblBulletNum", "", "UILabel"),
        eng::Reference<&MainUI::lblBestScore, kScreen>("lblBestScore", "", "UILabel"),
        eng::Reference<&MainUI::btnShop, kScreen>("btnShop", "", "UIButton"),
        eng::Reference<&MainUI::sprShopBtnIcon, kScreen>("sprShopBtnIcon", "", "UISprite"),
        eng::ReferenceList<&MainUI::btnT, kScreen>("btnT", "", "UIButton"),
        eng::ReferenceList<&MainUI::togChoose, kScreen>("togChoose", "", "UIToggle"),
        eng::ReferenceList<&MainUI::objLockIco, kScreen>("objLockIco", ""),
        eng::ReferenceList<&MainUI::spheCol, kScreen>("spheCol", "", "UIBoxCollider"),
        eng::Reference<&MainUI::btnBGbtn, kScreen>("btnBGbtn", "", "UIButton"),
        eng::Reference<&MainUI::objTapStart, kScreen>("objTapStart", ""),
        eng::Reference<&MainUI::sprOpenState, kScreen>("sprOpenState", "", "UISprite"),
        eng::Reference<&MainUI::twAlphaOpenState, kScreen>("twAlphaOpenState", "", "TweenAlpha"),
        eng::Reference<&MainUI::twAlphaTankInfo, kScreen>("twAlphaTankInfo", "", "TweenAlpha"),
        eng::Reference<&MainUI::lblTankInfoBullet, kScreen>("lblTankInfoBullet", "", "UILabel"),
        eng::Reference<&MainUI::lblTankInfoPower, kScreen>("lblTankInfoPower", "", "UILabel"),
        eng::Reference<&MainUI::lblTankInfoWeight, kScreen>("lblTankInfoWeight", "", "UILabel"),
        eng::Reference<&MainUI::lblTankInfoMoney, kScreen>("lblTankInfoMoney", "", "UILabel"),
        eng::Required<&MainUI::fMoveTankBtnX>("fMoveTankBtnX", "how far the tank buttons slide in x"),
        eng::Required<&MainUI::fMoveTankBtnY>("fMoveTankBtnY", "how far the tank buttons slide in y"),
        eng::Required<&MainUI::fMoveTankBtnSpeed>("fMoveTankBtnSpeed", "seconds of the slide, not negative"),
        eng::Required<&MainUI::fMoveTankBtnDelayTime>("fMoveTankBtnDelayTime",
                                                      "seconds before the slide, not negative"),
        eng::Check<&CheckSlideTimes>(),
        eng::Reference<&MainUI::btnAudio, kScreen>("btnAudio", "", "UIButton"),
        eng::Reference<&MainUI::sprAudioIcon, kScreen>("sprAudioIcon", "", "UISprite"),
        eng::Reference<&MainUI::btnRank, kScreen>("btnRank", "", "UIButton"),
        eng::Reference<&MainUI::btnDaily, kScreen>("btnDaily", "", "UIButton"),
        eng::Reference<&MainUI::btnSettings, kScreen>("btnSettings", "", "UIButton"),
        eng::Reference<&MainUI::btnBulletUpgrade, kScreen>("btnBulletUpgrade", "", "UIButton"),
        eng::Reference<&MainUI::btnPowerUpgrade, kScreen>("btnPowerUpgrade", "", "UIButton"),
        eng::Reference<&MainUI::btnWeightUpgrade, kScreen>("btnWeightUpgrade", "", "UIButton"),
        eng::Reference<&MainUI::btnEarnMoneyUpgrade, kScreen>("btnEarnMoneyUpgrade", "", "UIButton"),
        eng::Reference<&MainUI::lblBulletLv, kScreen>("lblBulletLv", "", "UILabel"),
        eng::Reference<&MainUI::lblPowerLv, kScreen>("lblPowerLv", "", "UILabel"),
        eng::Reference<&MainUI::lblWeightLv, kScreen>("lblWeightLv", "", "UILabel"),
        eng::Reference<&MainUI::lblEarnMoneyLv, kScreen>("lblEarnMoneyLv", "", "UILabel"),
        eng::Reference<&MainUI::lblBulletUpNeedCoin, kScreen>("lblBulletUpNeedCoin", "", "UILabel"),
        eng::Reference<&MainUI::lblPowerUpNeedCoin, kScreen>("lblPowerUpNeedCoin", "", "UILabel"),
        eng::Reference<&MainUI::lblWeightUpNeedCoin, kScreen>("lblWeightUpNeedCoin", "", "UILabel"),
        eng::Reference<&MainUI::lblEarnMoneyUpNeedCoin, kScreen>("lblEarnMoneyUpNeedCoin", "", "UILabel"),
        eng::Reference<&MainUI::lblAddCoin, kScreen>("lblAddCoin", "", "UILabel"),
        eng::Reference<&MainUI::psMoneyEFX, kScreen>("psMoneyEFX", "", "UIBurst"),
        eng::Optional<&MainUI::colPriceTooDear>("colPriceTooDear", "colour of a price the player cannot pay"),
        eng::Optional<&MainUI::colPriceAffordable>("colPriceAffordable",
                                                   "colour of a price the player can pay"),
    };
    return kFields;
}

}  // namespace rr
