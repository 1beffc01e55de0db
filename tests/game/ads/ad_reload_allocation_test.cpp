#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/heap_allocations.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"
#include "sdk/ads/ad_simulator.h"

namespace rr {
namespace {

// Ids longer than any string keeps inside itself, so a copy of one on the way allocates.
constexpr const char* kRolviBanner = "Android_Banner_Top_Center";

// One advert format as its adapter reloads it, and how a player uses a loaded one up.
struct Format {
    const char* name;
    std::function<void()> reload;
    std::function<void()> show;
    // The adapter's line once the reload has come back, filled or not.
    std::string_view loadedLine;
    std::string_view notFilledLine;
    // The format's load makes a new advert object and hands it out, as the network's SDK does.
    bool handsOutANewAdvert = false;
};

// Allocations in the adapter's request, and from its return until the outcome's line. Counted for the
// whole process, as the game's bench counts a frame: network A's worker thread takes part in a reload.
struct ReloadAllocations {
    int64_t request = 0;
    int64_t afterRequest = 0;
};

// Both adapters on their own, started, with every log line going to a sink that only counts and looks
// for the line a test waits for: nothing here allocates but the code under test.
class AdReloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdk::AdSettings settings;
        settings.initSeconds = 0.5;
        settings.loadSeconds = 1.0;
        settings.showFailRate = 0;
        settings.advertSeconds = 2.0;
        settings.rolviPlacementIds.push_back(kRolviBanner);
        engine_.Service<sdk::AdSimulator>().Configure(settings);
        auto root = std::make_unique<eng::Node>("Ads");
        tavex = &root->AddComponent<TavexManager>();
        rolvi = &root->AddComponent<RolviAdManager>();
        engine_.AddRoot(std::move(root));
        previousSink_ = eng::Log::SetSink(
            [this](eng::LogLevel, std::string_view line) { awaitedSeen_ += line == awaited_; });

        tavex->InitTavexSDK(false, "");
        rolvi->InitRolviADSDK(false, "1234567");
        ASSERT_TRUE(RunUntil([&] { return tavex->bSDKIsOk && rolvi->bSDKIsOk; }));
        tavex->InitInterstitialAd("tavex-test/interstitial");
        tavex->InitRewardedAd("tavex-test/rewarded");
        tavex->strAppOpenADID = "tavex-test/app-open";
        tavex->strRewardedInterstitialADID = "tavex-test/rewarded-interstitial";
        rolvi->InitInterstitialAD("Android_Interstitial");
        rolvi->InitRewardedVideoAD("Android_Rewarded");
        rolvi->InitRolviBannerAD(kRolviBanner, sdk::rolvi::BannerPosition::TopCenter);
    }
    void TearDown() override { eng::Log::SetSink(std::move(previousSink_)); }

    // Runs frame by frame until `done` holds; false if it did not within `seconds`.
    template <typename Done>
    bool RunUntil(Done done, double seconds = 10) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10) && !done(); ++frame) {
            engine_.Tick(0.1);
        }
        return done();
    }
    // Reloads `format` with the fill given and runs until the adapter has logged the outcome, once.
    ReloadAllocations Reload(const Format& format, bool fill) {
        engine_.Service<sdk::AdSimulator>().SetFill(fill);
        awaited_ = fill ? format.loadedLine : format.notFilledLine;
        awaitedSeen_ = 0;
        ReloadAllocations made;
        const int64_t beforeRequest = eng::HeapAllocations();
        format.reload();
        const int64_t afterRequest = eng::HeapAllocations();
        made.request = afterRequest - beforeRequest;
        RunUntil([&] { return awaitedSeen_ > 0; });
        made.afterRequest = eng::HeapAllocations() - afterRequest;
        EXPECT_EQ(awaitedSeen_, 1) << awaited_;
        return made;
    }
    // Shows the loaded advert and runs until it has ended and its events have arrived.
    void UseUp(const Format& format) {
        format.show();
        ASSERT_TRUE(RunUntil([&] { return engine_.Service<sdk::AdSimulator>().Showing() != nullptr; }));
        ASSERT_TRUE(RunUntil([&] { return engine_.Service<sdk::AdSimulator>().Showing() == nullptr; }));
        RunUntil([] { return false; }, 0.3);
    }

    TavexManager* tavex = nullptr;
    RolviAdManager* rolvi = nullptr;

  private:
    eng::Engine engine_;
    eng::Log::Sink previousSink_;
    std::string_view awaited_;
    int awaitedSeen_ = 0;
};

TEST_F(AdReloadTest, ASecondReloadAllocatesNothingButTheAdvertObjectsThatLoadsHandOut) {
    const Format formats[] = {
        {"network B interstitial", [&] { rolvi->LoadInterstitialAd(); }, [&] { rolvi->ShowInterstitialAd(); },
         "Rolvi Ad Loaded: Android_Interstitial", "Rolvi Ad LoadFailed: Android_Interstitial"},
        {"network B rewarded", [&] { rolvi->LoadRewardedAd(); }, [&] { rolvi->ShowRewardedAd(); },
         "Rolvi Ad Loaded: Android_Rewarded", "Rolvi Ad LoadFailed: Android_Rewarded"},
        {"network B banner", [&] { rolvi->LoadBanner(); }, nullptr, "Rolvi Banner loaded",
         "Rolvi Banner Error: No fill for placement 'Android_Banner_Top_Center'."},
        {"network A interstitial", [&] { tavex->LoadInterstitialAD(); }, [&] { tavex->ShowInterstitialAd(); },
         "Tavex Interstitial ad loaded.", "Tavex Interstitial ad failed to load with error: No fill."},
        {"network A rewarded", [&] { tavex->LoadRewardedAD(); }, [&] { tavex->ShowRewardedAd(); },
         "Tavex Reward ad loaded.", "Tavex Reward ad failed to load."},
        {"network A app-open", [&] { tavex->RequestAndLoadAppOpenAd(); },
         [&] { tavex->OnAppStateChanged(sdk::tavex::AppState::Foreground); },
         "Tavex App Open ad loaded. Please background the app and return.",
         "Tavex App Open ad failed to load with error: error 3: No fill.", true},
        {"network A rewarded interstitial", [&] { tavex->RequestAndLoadRewardedInterstitialAd(); },
         [&] { tavex->ShowRewardedInterstitialAd(); }, "Tavex Rewarded Interstitial ad loaded.",
         "Tavex Rewarded Interstitial ad load failed with error: error 3: No fill.", true},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        // The first round grows what a reload keeps; the second must find it all in place.
        for (int round = 0; round < 2; ++round) {
            for (bool fill : {true, false}) {
                SCOPED_TRACE(fill ? "filled" : "not filled");
                const ReloadAllocations made = Reload(format, fill);
                if (round == 1) {
                    EXPECT_EQ(made.afterRequest, 0);
                    if (!format.handsOutANewAdvert) {
                        EXPECT_EQ(made.request, 0);
                    }
                }
                if (fill && format.show) {
                    UseUp(format);
                }
            }
        }
    }
}

}  // namespace
}  // namespace rr
