/*
 * Offers, shows and pays the hourly reward. CheckGetCoinHour computes an amount, writes it to
 * lblEarnCoin and activates the node; the collect handlers read the amount back from that label,
 * as this class keeps it nowhere else. Both handlers restart the wait by storing the current time
 * in dtLastGetCoinDatatime, then pass the sum to Credit, which pays it and closes the popup.
 */
#include "game/ui/hour_get_coin_ui.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/io/scene_fields.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/data/coin_math.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/flow/pool_names.h"
#include "game/ui/main_ui.h"
#include "game/ui/screen_ads.h"
#include "game/ui/ui_refs.h"
#include "game/ui/ui_sound.h"

namespace rr {

void HourGetCoinUI::Awake() {
    current_.Take();
    if (btnCollect) {
        btnCollect->AddOnClick([this](eng::UIButton& button) { OnCollect(button); });
    }
    if (btnCollectx2) {
        btnCollectx2->AddOnClick([this](eng::UIButton& button) { OnCollectx2(button); });
    }
    // The popup stays hidden until CheckGetCoinHour has something to offer.
    GetNode().SetActive(false);
}

void HourGetCoinUI::OnDestroy() {
    current_.Release();
}

// At level 3 an hour pays 3 * 10 + 10 = 40 coins, so 5.9 hours pay 5 * 40 = 200 and 60 hours pay
// 48 * 40 = 1920. The cap is tested before the cast because converting a double too large for
// int32_t is undefined.
int32_t HourGetCoinUI::HourlyCoins(double hours, int32_t level) {
    const int32_t whole = hours > 48 ? 48 : static_cast<int32_t>(hours);
    // Wrapping 32-bit arithmetic: a level near the limit must not be undefined behaviour.
    const uint32_t perHour = static_cast<uint32_t>(level) * 10u + 10u;
    return static_cast<int32_t>(static_cast<uint32_t>(whole) * perHour);
}

void HourGetCoinUI::CheckGetCoinHour() {
    if (!RewardedAdReady()) {
        return;
    }
    const MyDataManager& profile = *MyDataManager::instance;
    const double elapsed = GetEngine()->GetClock().Now().HoursSince(profile.dtLastGetCoinDatatime);
    // Written as a negation so that NaN is turned away too, along with zero and negative times.
    if (!(elapsed > 0)) {
        return;
    }
    int32_t coins = HourlyCoins(elapsed, profile.nEarnMoneyLevel);
    // Reached with less than one whole hour, or when the wrapped product is not positive; a random
    // amount is offered instead.
    if (coins <= 0) {
        coins = GetEngine()->GetRandom().Range(10, 200);
    }
    SetLabel(lblEarnCoin, std::to_string(coins));
    GetNode().SetActive(true);
    GameEvents::Emit("hourly_offer", {{"coins", coins}});
}

std::optional<int64_t> HourGetCoinUI::ShownAmount() const {
    const std::string text = lblEarnCoin ? lblEarnCoin->Text() : std::string();
    int64_t amount = 0;
    // The whole text must be a number: "120" passes, "+120" and "120 coins" do not. A missing
    // label gives empty text and fails as well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        eng::Log::Warning("HourGetCoinUI: the reward label holds \"" + text +
                          "\", not an amount; nothing is credited");
        return std::nullopt;
    }
    return amount;
}

void HourGetCoinUI::OnCollect(eng::UIButton&) {
    PlayUISound(PoolNames::Audio_UI_Click);
    PlayUISound(PoolNames::Audio_Coin);
    MyDataManager& profile = *MyDataManager::instance;
    // The wait restarts even when the label yields no amount and 0 is credited.
    profile.dtLastGetCoinDatatime = GetEngine()->GetClock().Now();
    Credit(ShownAmount().value_or(0));
}

void HourGetCoinUI::OnCollectx2(eng::UIButton&) {
    // Leaves the popup open and the stored time unchanged, so plain Collect can still be used.
    if (!RewardedAdReady()) {
        return;
    }
    PlayUISound(PoolNames::Audio_UI_Click);
    PlayUISound(PoolNames::Audio_Coin);
    ShowRewardedAd();
    MyDataManager& profile = *MyDataManager::instance;
    profile.dtLastGetCoinDatatime = GetEngine()->GetClock().Now();
    const int64_t amount = ShownAmount().value_or(0);
    Credit(AddCoinsSaturating(amount, amount));
}

void HourGetCoinUI::Credit(int64_t lAmount) {
    MyDataManager& profile = *MyDataManager::instance;
    // Added before ShowHourAddCoinEFX, which reloads the coin label from the profile.
    profile.lCoins = AddCoinsSaturating(profile.lCoins, lAmount);
    PlayDatas::B_IsGetEarnCoin = true;
    if (MainUI::_instance) {
        MainUI::_instance->ShowHourAddCoinEFX(lAmount);
    }
    GetNode().SetActive(false);
    GameEvents::Emit("hourly_collect", {{"coins", lAmount}});
    profile.Checkpoint("hourly");
}

std::span<const eng::SceneField<HourGetCoinUI>> HourGetCoinUI::SceneFields() {
    constexpr auto kScreen = eng::MissingComponent::kScreen;
    static constexpr std::array kFields{
        eng::Reference<&HourGetCoinUI::lblEarnCoin, kScreen>("lblEarnCoin", "", "UILabel"),
        eng::Reference<&HourGetCoinUI::btnCollect, kScreen>("btnCollect", "", "UIButton"),
        eng::Reference<&HourGetCoinUI::btnCollectx2, kScreen>("btnCollectx2", "", "UIButton"),
    };
    return kFields;
}

}  // namespace rr
