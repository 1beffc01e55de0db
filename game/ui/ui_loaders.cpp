#include "game/ui/ui_loaders.h"

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/tween_alpha.h"
#include "engine/ui/tween_scale.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_toggle.h"
#include "game/ui/game_over_ui.h"
#include "game/ui/hour_get_coin_ui.h"
#include "game/ui/main_ui.h"
#include "game/ui/play_ui.h"
#include "game/ui/ui_burst.h"
#include "game/ui/ui_icon_set.h"

namespace rr {
namespace {

// The component of type T on the node at `path`, or nullptr after one line naming the field.
template <typename T>
T* ComponentAt(eng::Node* node, const std::string& where, const char* typeName) {
    if (!node) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, eng::Node>) {
        return node;
    } else {
        T* component = node->GetComponent<T>();
        if (!component) {
            eng::Log::Warning(where + ": " + node->Path() + " has no " + typeName +
                              "; the screen goes without it");
        }
        return component;
    }
}

// Reads the node reference `key` into `out` as its component of type T.
template <typename T>
void Ref(const eng::FieldReader& fields, eng::LoadContext& context, const char* key, T*& out,
         const char* typeName) {
    context.ResolveNode(fields, key,
                        [&out, where = fields.File() + ": " + fields.PathOf(key), typeName](eng::Node* node) {
                            out = ComponentAt<T>(node, where, typeName);
                        });
}

template <typename T>
void RefList(const eng::FieldReader& fields, eng::LoadContext& context, const char* key, std::vector<T*>& out,
             const char* typeName) {
    context.ResolveNodeList(fields, key,
                            [&out, where = fields.File() + ": " + fields.PathOf(key),
                             typeName](const std::vector<eng::Node*>& nodes) {
                                out.clear();
                                for (eng::Node* node : nodes) {
                                    out.push_back(ComponentAt<T>(node, where, typeName));
                                }
                            });
}

#define RR_REF(Type, field) Ref<Type>(f, c, #field, ui.field, #Type)
#define RR_REF_LIST(Type, field) RefList<Type>(f, c, #field, ui.field, #Type)

void FillMainUI(MainUI& ui, const eng::FieldReader& f, eng::LoadContext& c) {
    using namespace eng;
    RR_REF(UILabel, lblCoins);
    RR_REF(UILabel, lblBulletNum);
    RR_REF(UILabel, lblBestScore);
    RR_REF(UIButton, btnShop);
    RR_REF(UISprite, sprShopBtnIcon);
    RR_REF_LIST(UIButton, btnT);
    RR_REF_LIST(UIToggle, togChoose);
    RR_REF_LIST(Node, objLockIco);
    RR_REF_LIST(UIBoxCollider, spheCol);
    RR_REF(UIButton, btnBGbtn);
    RR_REF(Node, objTapStart);
    RR_REF(UISprite, sprOpenState);
    RR_REF(TweenAlpha, twAlphaOpenState);
    RR_REF(TweenAlpha, twAlphaTankInfo);
    RR_REF(UILabel, lblTankInfoBullet);
    RR_REF(UILabel, lblTankInfoPower);
    RR_REF(UILabel, lblTankInfoWeight);
    RR_REF(UILabel, lblTankInfoMoney);
    ui.fMoveTankBtnX = f.Float("fMoveTankBtnX");
    ui.fMoveTankBtnY = f.Float("fMoveTankBtnY");
    ui.fMoveTankBtnSpeed = f.Float("fMoveTankBtnSpeed");
    ui.fMoveTankBtnDelayTime = f.Float("fMoveTankBtnDelayTime");
    if (ui.fMoveTankBtnSpeed < 0 || ui.fMoveTankBtnDelayTime < 0) {
        f.ReportObject("fMoveTankBtnSpeed and fMoveTankBtnDelayTime must not be negative");
    }
    RR_REF(UIButton, btnAudio);
    RR_REF(UISprite, sprAudioIcon);
    RR_REF(UIButton, btnRank);
    RR_REF(UIButton, btnBulletUpgrade);
    RR_REF(UIButton, btnPowerUpgrade);
    RR_REF(UIButton, btnWeightUpgrade);
    RR_REF(UIButton, btnEarnMoneyUpgrade);
    RR_REF(UILabel, lblBulletLv);
    RR_REF(UILabel, lblPowerLv);
    RR_REF(UILabel, lblWeightLv);
    RR_REF(UILabel, lblEarnMoneyLv);
    RR_REF(UILabel, lblBulletUpNeedCoin);
    RR_REF(UILabel, lblPowerUpNeedCoin);
    RR_REF(UILabel, lblWeightUpNeedCoin);
    RR_REF(UILabel, lblEarnMoneyUpNeedCoin);
    RR_REF(UILabel, lblAddCoin);
    RR_REF(UIBurst, psMoneyEFX);
    ui.colPriceTooDear = f.OptionalColor("colPriceTooDear").value_or(ui.colPriceTooDear);
    ui.colPriceAffordable = f.OptionalColor("colPriceAffordable").value_or(ui.colPriceAffordable);
}

void FillPlayUI(PlayUI& ui, const eng::FieldReader& f, eng::LoadContext& c) {
    using namespace eng;
    RR_REF(UILabel, lblMeters);
    RR_REF(UILabel, lblBullet);
    RR_REF(UILabel, lblCoin);
    RR_REF(UILabel, lblAddCoin);
    RR_REF(UIBurst, psMoneyEFX);
    RR_REF(Node, objShowPrgunlock);
    RR_REF(UIProgressBar, prgUnlock);
    RR_REF(Node, objUnlockTank);
    RR_REF(UISprite, sprUnlockTankIcon);
    RR_REF(UIBurst, psUnlock);
    RR_REF(TweenAlpha, twAlphaUnlockIcon);
    RR_REF(UIBurst, psShowFarBestScore);
    RR_REF(Node, objBestScore);
    RR_REF(TweenAlpha, twAlphaBestScore);
    RR_REF(TweenScale, twScaleBestScore);
    if (f.Has("sprNextTankIcon")) {
        RR_REF(UISprite, sprNextTankIcon);
    }
}

void FillGameOverUI(GameOverUI& ui, const eng::FieldReader& f, eng::LoadContext& c) {
    using namespace eng;
    RR_REF(Node, objCollectParent);
    RR_REF(UILabel, lblCoin);
    RR_REF(UIButton, btnCollect);
    RR_REF(UIButton, btnCollectX2);
    RR_REF(UISprite, sprCollectX2);
    RR_REF(Node, objGameOverStart);
    RR_REF(TweenAlpha, twAlphaGameOverStart);
    RR_REF(Node, objGameOverEnd);
    RR_REF(TweenAlpha, twAlphaGameOverEnd);
}

void FillHourGetCoinUI(HourGetCoinUI& ui, const eng::FieldReader& f, eng::LoadContext& c) {
    using namespace eng;
    RR_REF(UILabel, lblEarnCoin);
    RR_REF(UIButton, btnCollect);
    RR_REF(UIButton, btnCollectx2);
}

#undef RR_REF
#undef RR_REF_LIST

eng::Vec2 OptionalVector2(const eng::FieldReader& fields, std::string_view key, const eng::Vec2& fallback) {
    return fields.Has(key) ? fields.Vector2(key, fallback) : fallback;
}

void FillBurst(UIBurst& burst, const eng::FieldReader& f, eng::LoadContext&) {
    burst.SetSize(OptionalVector2(f, "size", burst.Size()));
    burst.SetAnchor(OptionalVector2(f, "anchor", burst.Anchor()));
    burst.SetPivot(OptionalVector2(f, "pivot", burst.Pivot()));
    burst.SetColor(f.OptionalColor("color").value_or(burst.GetColor()));
    burst.endColor = f.OptionalColor("endColor").value_or(burst.endColor);
    burst.count = f.OptionalInt("count").value_or(burst.count);
    burst.speed = f.OptionalFloat("speed").value_or(burst.speed);
    burst.lifetime = f.OptionalFloat("lifetime").value_or(burst.lifetime);
    burst.size = f.OptionalFloat("particleSize").value_or(burst.size);
    burst.gravity = f.OptionalFloat("gravity").value_or(burst.gravity);
    if (burst.count < 0 || burst.count > 1000) {
        f.Report("count", "must be 0..1000");
    } else {
        burst.Reserve();
    }
    if (burst.lifetime <= 0) {
        f.Report("lifetime", "must be positive");
    }
}

}  // namespace

void RegisterGameUiLoaders(eng::ComponentRegistry& registry) {
    registry.Register<MainUI>("MainUI", FillMainUI);
    registry.Register<PlayUI>("PlayUI", FillPlayUI);
    registry.Register<GameOverUI>("GameOverUI", FillGameOverUI);
    registry.Register<HourGetCoinUI>("HourGetCoinUI", FillHourGetCoinUI);
    registry.Register<UIBurst>("UIBurst", FillBurst);
    registry.Register<UIIconSet>("UIIconSet", [](UIIconSet&, const eng::FieldReader&, eng::LoadContext&) {});
}

}  // namespace rr
