#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/ads/ads_manager.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/rolvi_sdk.h"
#include "sdk/ads/tavex_sdk.h"

namespace rr {

// The dispatcher with its outcome hooks counted.
class CountingADSManager : public ADSManager {
  public:
    int earned = 0;
    int failed = 0;
    void AnyADSDKRewardedEarnedUse() override { ++earned; }
    void AnyADSDKFailedUse() override { ++failed; }
};

// The three ad behaviours on one scene object, over both local networks: every load fills after 1 s,
// no show fails by chance, an advert lasts 3 s, network B is ready 0.5 s after start.
class AdsScene : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override { Build(); }

    // A new engine with a new scene object, the adapters' defaults and the test ids.
    void Build() {
        engine_.reset();
        engine_.emplace();
        sdk::AdSettings settings;
        settings.initSeconds = 0.5;
        settings.loadSeconds = 1.0;
        settings.fillRate = 1.0f;
        settings.showFailRate = 0.0f;
        settings.advertSeconds = 3.0;
        settings.skipAfterSeconds = 1.0;
        Configure(settings);
        auto root = std::make_unique<eng::Node>("Ads");
        ads = &root->AddComponent<CountingADSManager>();
        tavex = &root->AddComponent<TavexManager>();
        rolvi = &root->AddComponent<RolviAdManager>();
        ads->androidGameId = "1234567";
        ads->strTavexInterstitialADID = "tavex-test/interstitial";
        ads->strTavexRewardedADID = "tavex-test/rewarded";
        engine_->AddRoot(std::move(root));
    }

    void Configure(const sdk::AdSettings& settings) { Simulator().Configure(settings); }
    eng::Engine& Scene() { return *engine_; }
    sdk::AdSimulator& Simulator() { return engine_->Service<sdk::AdSimulator>(); }
    sdk::rolvi::RolviSdk& Rolvi() { return engine_->Service<sdk::rolvi::RolviSdk>(); }
    sdk::tavex::TavexSdk& Tavex() { return engine_->Service<sdk::tavex::TavexSdk>(); }

    // Times here are the networks' own clock, the unscaled time: it runs on while an advert pauses the game.
    void Run(double seconds) {
        const double end = engine_->GetTime().unscaledTime + seconds - 1e-9;
        while (engine_->GetTime().unscaledTime < end) {
            engine_->Tick(kFrame);
        }
    }
    // Runs frame by frame until `done` holds; false if it did not within `seconds`.
    template <typename Done>
    bool RunUntil(Done done, double seconds = 60) {
        const double end = engine_->GetTime().unscaledTime + seconds;
        while (!done()) {
            if (engine_->GetTime().unscaledTime > end) {
                return false;
            }
            engine_->Tick(kFrame);
        }
        return true;
    }
    // Starts both networks and runs past the first check and the loads it started.
    void StartAndLoad() {
        ads->InitAll();
        Run(6.5);
    }

    eng::LogCapture log;
    std::optional<eng::Engine> engine_;
    CountingADSManager* ads = nullptr;
    TavexManager* tavex = nullptr;
    RolviAdManager* rolvi = nullptr;
};

}  // namespace rr
