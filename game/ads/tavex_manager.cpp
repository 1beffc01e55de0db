#include "game/ads/tavex_manager.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/ads/ad_log_text.h"
#include "game/ads/ads_manager.h"

namespace rr {

using namespace sdk::tavex;

void TavexManager::Awake() {
    if (instance && instance != this) {
        GetEngine()->Destroy(GetNode());
        return;
    }
    instance = this;
    GetNode().Root().SetKeepOnLoad(true);
    sdk_ = &GetEngine()->Service<TavexSdk>();
    alive_ = std::make_shared<bool>(true);
    aliveToken_ = alive_;
    bannerState = BannerState::None;
    interstitialState = InterstitialState::None;
    rewardeState = RewardeState::None;
}

void TavexManager::OnDestroy() {
    // The ad objects go first: once they are destroyed none of their handlers runs any more.
    bannerView.reset();
    interstitialAd.reset();
    rewardedAd.reset();
    appOpenAd.reset();
    rewardedInterstitialAd.reset();
    alive_.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

void TavexManager::PrintStatus(std::string_view message) {
    eng::Log::Info(message);
}

void TavexManager::InitTavexSDK(bool bTestMode, const std::string& strTestID) {
    RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    if (bTestMode) {
        configuration.testDeviceIds = {"SIMULATOR", strTestID};
    }
    sdk_->SetRequestConfiguration(configuration);
    sdk_->Initialize([sdk = sdk_, alive = aliveToken_, this](const InitializationStatus&) {
        Queue(*sdk, alive, [this] {
            PrintStatus("Initialization Tavex complete. --- ExecuteInUpdate");
            bSDKIsOk = true;
            if (ADSManager::instance) {
                ADSManager::instance->InitTavexADS();
            }
        });
    });
}

void TavexManager::InitTavexBannerAd(const std::string& strBannerID, AdPosition adPosition) {
    PrintStatus("Init Tavex Banner ad.");
    bannerPosition = adPosition;
    DestroyTavexBannerAd();
    bannerView = std::make_unique<BannerView>(*sdk_, strBannerID, bannerSize, bannerPosition);
    BannerViewHandlers handlers;
    handlers.loaded = [this] {
        OnMainThread([this] {
            bannerState = BannerState::Loaded;
            PrintStatus("Tavex Banner ad loaded.");
        });
    };
    handlers.failedToLoad = [this](const LoadAdError& error) {
        OnMainThread([this, error = error] {
            bannerState = BannerState::LoadFailed;
            logLine_.Info("Tavex Banner ad failed to load with error: ", error.message);
        });
    };
    handlers.opening = [this] { OnMainThread([] { PrintStatus("Tavex Banner ad opening."); }); };
    handlers.closed = [this] { OnMainThread([] { PrintStatus("Tavex Banner ad closed."); }); };
    handlers.paid = [this](const AdValue& value) {
        OnMainThread(
            [value = value] { PrintStatus(PaidEventLine("Tavex Banner ad received a paid event.", value)); });
    };
    bannerView->Subscribe(std::move(handlers));
}

void TavexManager::CheckTavexBannerAD() {
    if (bSDKIsOk && bannerView &&
        (bannerState == BannerState::None || bannerState == BannerState::LoadFailed)) {
        LoadTavexBanner();
    }
}

void TavexManager::LoadTavexBanner() {
    bannerState = BannerState::Loading;
    bannerView->LoadAd(adRequest_);
    bannerView->Hide();
}

void TavexManager::InitInterstitialAd(const std::string& strInterstitialID) {
    PrintStatus("Init Tavex Interstitial ad.");
    interstitialAd.reset();
    interstitialAd = std::make_unique<InterstitialAd>(*sdk_, strInterstitialID);
    InterstitialAdHandlers handlers;
    handlers.loaded = [this] {
        OnMainThread([this] {
            interstitialState = InterstitialState::Loaded;
            PrintStatus("Tavex Interstitial ad loaded.");
        });
    };
    handlers.failedToLoad = [this](const LoadAdError& error) {
        OnMainThread([this, error = error] {
            interstitialState = InterstitialState::LoadFailed;
            logLine_.Info("Tavex Interstitial ad failed to load with error: ", error.message);
            ADSManager::ReportFinished(AdNetwork::Tavex, TurnFormat::Interstitial);
        });
    };
    handlers.opening = [this] { OnMainThread([] { PrintStatus("Tavex Interstitial ad opening."); }); };
    handlers.closed = [this] {
        OnMainThread([this] {
            interstitialState = InterstitialState::Closed;
            PrintStatus("Tavex Interstitial ad closed.");
            ADSManager::ReportFinished(AdNetwork::Tavex, TurnFormat::Interstitial);
        });
    };
    handlers.impressionRecorded = [this] {
        OnMainThread([] { PrintStatus("Tavex Interstitial ad recorded an impression."); });
    };
    handlers.failedToShow = [this](const AdError&) {
        OnMainThread([this] {
            interstitialState = InterstitialState::ShowFailed;
            ADSManager::ReportFinished(AdNetwork::Tavex, TurnFormat::Interstitial);
            PrintStatus("Tavex Interstitial ad failed to show.");
        });
    };
    handlers.paid = [this](const AdValue& value) {
        OnMainThread([value = value] {
            PrintStatus(PaidEventLine("Tavex Interstitial ad received a paid event.", value));
        });
    };
    interstitialAd->Subscribe(std::move(handlers));
}

void TavexManager::CheckInterstitialAD() {
    if (!bSDKIsOk || !interstitialAd) {
        return;
    }
    switch (interstitialState) {
        case InterstitialState::None:
        case InterstitialState::LoadFailed:
        case InterstitialState::ShowFailed:
        case InterstitialState::Closed:
            LoadInterstitialAD();
            break;
        case InterstitialState::Loading:
        case InterstitialState::Loaded:
            break;
    }
}

void TavexManager::LoadInterstitialAD() {
    PrintStatus("Tavex Load New InterstitialAD");
    interstitialState = InterstitialState::Loading;
    interstitialAd->LoadAd(adRequest_);
}

void TavexManager::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else {
        PrintStatus("Tavex Interstitial ad is not ready yet.");
    }
}

void TavexManager::InitRewardedAd(const std::string& strRewardedID) {
    PrintStatus("Init Tavex Rewarded ad.");
    rewardedAd.reset();
    rewardedAd = std::make_unique<RewardedAd>(*sdk_, strRewardedID);
    RewardedAdHandlers handlers;
    handlers.loaded = [this] {
        OnMainThread([this] {
            rewardeState = RewardeState::Loaded;
            PrintStatus("Tavex Reward ad loaded.");
        });
    };
    handlers.failedToLoad = [this](const LoadAdError&) {
        OnMainThread([this] {
            rewardeState = RewardeState::LoadFailed;
            PrintStatus("Tavex Reward ad failed to load.");
            ADSManager::ReportFinished(AdNetwork::Tavex, TurnFormat::Rewarded);
        });
    };
    handlers.opening = [this] { OnMainThread([] { PrintStatus("Tavex Reward ad opening."); }); };
    handlers.failedToShow = [this](const AdError& error) {
        OnMainThread([this, error = error] {
            rewardeState = RewardeState::ShowFailed;
            logLine_.Info("Tavex Reward ad failed to show with error: ", error.message);
            ADSManager::ReportFinished(AdNetwork::Tavex, TurnFormat::Rewarded);
        });
    };
    handlers.closed = [this] {
        OnMainThread([this] {
            rewardeState = RewardeState::Closed;
            PrintStatus("Tavex Reward ad closed.");
            ADSManager::ReportFinished(AdNetwork::Tavex, TurnFormat::Rewarded);
        });
    };
    handlers.userEarnedReward = [this](const Reward& reward) {
        OnMainThread([amount = reward.amount] {
            PrintStatus("Tavex User earned Reward ad reward: " + DoubleText(amount));
        });
    };
    handlers.impressionRecorded = [this] {
        OnMainThread([] { PrintStatus("Tavex Reward ad recorded an impression."); });
    };
    handlers.paid = [this](const AdValue& value) {
        OnMainThread([value = value] {
            PrintStatus(PaidEventLine("Tavex Rewarded ad received a paid event.", value));
        });
    };
    rewardedAd->Subscribe(std::move(handlers));
}

void TavexManager::CheckRewardeAD() {
    if (!bSDKIsOk || !rewardedAd) {
        return;
    }
    switch (rewardeState) {
        case RewardeState::None:
        case RewardeState::LoadFailed:
        case RewardeState::ShowFailed:
        case RewardeState::Closed:
            LoadRewardedAD();
            break;
        case RewardeState::Loading:
        case RewardeState::Loaded:
            break;
    }
}

void TavexManager::LoadRewardedAD() {
    PrintStatus("Tavex Load New RewardeAD");
    rewardeState = RewardeState::Loading;
    rewardedAd->LoadAd(adRequest_);
}

void TavexManager::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Show();
    } else {
        PrintStatus("Tavex Rewarded ad is not ready yet.");
    }
}

bool TavexManager::GetInterstitialADReady() const {
    return interstitialAd && interstitialAd->IsLoaded();
}

bool TavexManager::GetRewardedADReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void TavexManager::ShowTavexBanner() {
    if (bannerView) {
        bannerView->Show();
    }
}

void TavexManager::HidTavexBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void TavexManager::DestroyTavexBannerAd() {
    bannerView.reset();
}

void TavexManager::DestroyInterstitialAd() {
    interstitialAd.reset();
}

}  // namespace rr
