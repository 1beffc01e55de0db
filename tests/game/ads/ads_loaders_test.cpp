/*
 * Checks how the ad components are built from JSON fields and what is logged on the way. Each test
 * hands Load a JSON object, gets back the component built on a fresh node, and compares its public
 * fields and the captured log with what it expects. Three outcomes are told apart: a missing field
 * quietly keeps its default, a number out of range is replaced and logged with its place, and a
 * number where text is expected costs the whole component. The engine is never ticked, so only
 * loading is exercised.
 */
#include "game/ads/ads_loaders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/component_registry.h"
#include "engine/io/load_context.h"
#include "engine/scene/engine.h"
#include "game/ads/ads_manager.h"
#include "game/ads/tavex_manager.h"
#include "sdk/ads/ad_simulator.h"

namespace rr {
namespace {

// GoogleTest makes a new fixture object for each test, so the registry, the log and the node never
// carry anything over from one test to the next.
class AdsLoadersTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterAdsLoaders(registry); }

    // Builds one component of `type` on a new node from `fields`; null when the loader dropped it.
    template <typename T>
    T* Load(const char* type, const nlohmann::json& fields) {
        // A failed lookup is reported with EXPECT and a null return, because the ASSERT macros
        // return without a value and do not compile in a function that returns a pointer.
        const eng::ComponentLoader* loader = registry.Find(type);
        EXPECT_NE(loader, nullptr);
        if (!loader) {
            return nullptr;
        }
        // The file name and the path are made up, but they matter: the test of bad values looks
        // for both in the logged messages.
        eng::FieldReader reader(fields, "play.json", "/objects/0/components/0");
        eng::LoadContext context(&engine);
        // Assigning a new node destroys the one from the previous call together with its
        // component. A pointer returned by Load is therefore good only until the next Load in the
        // same test.
        node = std::make_unique<eng::Node>("Ads");
        // The cast gives null when the loader returned null and also when it built something other
        // than T, so callers assert on the result before they read fields.
        return dynamic_cast<T*>((*loader)(*node, reader, context));
    }

    // Members are built in this order and destroyed in reverse: the capture exists before the
    // engine and the registry, and the node goes before the engine whose address the load context
    // was given.
    eng::LogCapture log;
    eng::Engine engine;
    eng::ComponentRegistry registry;
    std::unique_ptr<eng::Node> node;
};

// The fields are an explicit empty object, since a default-made JSON value would be null, which is
// a different type. Absent fields are not worth a log line, and without a networkSettings object
// that member stays unset.
TEST_F(AdsLoadersTest, AnEmptyObjectKeepsTheDefaults) {
    ADSManager* ads = Load<ADSManager>("ADSManager", nlohmann::json::object());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->fCheckAdStateTime, 30);
    EXPECT_EQ(ads->strRolviBannerAdId, "Android_Banner");
    EXPECT_EQ(ads->strRolviInterstitialAdId, "Android_Interstitial");
    EXPECT_EQ(ads->strRolviRewardedAdId, "Android_Rewarded");
    EXPECT_EQ(ads->bannerPosition, sdk::rolvi::BannerPosition::TopCenter);
    EXPECT_EQ(ads->tavexBannerPosition, sdk::tavex::AdPosition::Top);
    EXPECT_FALSE(ads->networkSettings);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsLoadersTest, SceneValuesReachTheDispatcherAndTheNetworks) {
    // Positions arrive as plain numbers and are compared as enum values: 1 becomes the Tavex
    // Bottom, 4 the Rolvi BottomCenter. The whole number 3 must also be accepted for loadSeconds,
    // which is a double.
    ADSManager* ads =
        Load<ADSManager>("ADSManager", {{"androidGameId", "5012345"},
                                        {"bIsTavexBanner", true},
                                        {"tavexBannerPosition", 1},
                                        {"bannerPosition", 4},
                                        {"strTavexRewardedADID", "tavex-test/rewarded"},
                                        {"networkSettings", {{"fillRate", 0.25}, {"loadSeconds", 3}}}});
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->androidGameId, "5012345");
    EXPECT_TRUE(ads->bIsTavexBanner);
    EXPECT_EQ(ads->tavexBannerPosition, sdk::tavex::AdPosition::Bottom);
    EXPECT_EQ(ads->bannerPosition, sdk::rolvi::BannerPosition::BottomCenter);
    EXPECT_EQ(ads->strTavexRewardedADID, "tavex-test/rewarded");
    ASSERT_TRUE(ads->networkSettings);
    EXPECT_FLOAT_EQ(ads->networkSettings->fillRate, 0.25f);
    EXPECT_DOUBLE_EQ(ads->networkSettings->loadSeconds, 3);

    // This second Load replaces the node, so the checks on the dispatcher have to come before it.
    TavexManager* tavex = Load<TavexManager>("TavexManager", {{"strAppOpenADID", "tavex-test/app-open"}});
    ASSERT_NE(tavex, nullptr);
    EXPECT_EQ(tavex->strAppOpenADID, "tavex-test/app-open");
}

// Every field of the dispatcher and of the networks' settings is read from the scene, each to a value
// other than its default.
TEST_F(AdsLoadersTest, EveryFieldIsRead) {
    // The fractions used here, such as 12.5, 0.25 and 0.75, are exact in binary, so reading them
    // into a float or a double loses nothing. A field added to the loader needs a value here and a
    // check below.
    ADSManager* ads =
        Load<ADSManager>("ADSManager", {{"fCheckAdStateTime", 12.5},
                                        {"bIsTestMode", true},
                                        {"strTavexTestDeviceID", "device-7"},
                                        {"bIsTavexBanner", true},
                                        {"tavexBannerPosition", 1},
                                        {"strTavexBannerID", "tavex-test/banner-2"},
                                        {"strTavexInterstitialADID", "tavex-test/interstitial-2"},
                                        {"strTavexRewardedADID", "tavex-test/rewarded-2"},
                                        {"androidGameId", "7654321"},
                                        {"bIsRolviBanner", true},
                                        {"bannerPosition", 4},
                                        {"strRolviBannerAdId", "Banner_2"},
                                        {"strRolviInterstitialAdId", "Interstitial_2"},
                                        {"strRolviRewardedAdId", "Rewarded_2"},
                                        {"networkSettings",
                                         {{"initSeconds", 0.25},
                                          {"loadSeconds", 3.5},
                                          {"fillRate", 0.5},
                                          {"showFailRate", 0.75},
                                          {"advertSeconds", 7.5},
                                          {"skipAfterSeconds", 4.5},
                                          {"endsBySelf", false},
                                          {"rolviInitFails", true},
                                          {"tavexUnitIds", {"a/1", "a/2"}},
                                          {"rolviPlacementIds", {"B_1"}}}}});
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(ads->fCheckAdStateTime, 12.5f);
    EXPECT_TRUE(ads->bIsTestMode);
    EXPECT_EQ(ads->strTavexTestDeviceID, "device-7");
    EXPECT_TRUE(ads->bIsTavexBanner);
    EXPECT_EQ(ads->tavexBannerPosition, sdk::tavex::AdPosition::Bottom);
    EXPECT_EQ(ads->strTavexBannerID, "tavex-test/banner-2");
    EXPECT_EQ(ads->strTavexInterstitialADID, "tavex-test/interstitial-2");
    EXPECT_EQ(ads->strTavexRewardedADID, "tavex-test/rewarded-2");
    EXPECT_EQ(ads->androidGameId, "7654321");
    EXPECT_TRUE(ads->bIsRolviBanner);
    EXPECT_EQ(ads->bannerPosition, sdk::rolvi::BannerPosition::BottomCenter);
    EXPECT_EQ(ads->strRolviBannerAdId, "Banner_2");
    EXPECT_EQ(ads->strRolviInterstitialAdId, "Interstitial_2");
    EXPECT_EQ(ads->strRolviRewardedAdId, "Rewarded_2");
    ASSERT_TRUE(ads->networkSettings);
    // Refers into the dispatcher, so it must not be used after the next Load below.
    const sdk::AdSettings& settings = *ads->networkSettings;
    EXPECT_DOUBLE_EQ(settings.initSeconds, 0.25);
    EXPECT_DOUBLE_EQ(settings.loadSeconds, 3.5);
    EXPECT_FLOAT_EQ(settings.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(settings.showFailRate, 0.75f);
    EXPECT_DOUBLE_EQ(settings.advertSeconds, 7.5);
    EXPECT_DOUBLE_EQ(settings.skipAfterSeconds, 4.5);
    EXPECT_FALSE(settings.endsBySelf);
    EXPECT_TRUE(settings.rolviInitFails);
    EXPECT_EQ(settings.tavexUnitIds, (std::vector<std::string>{"a/1", "a/2"}));
    EXPECT_EQ(settings.rolviPlacementIds, (std::vector<std::string>{"B_1"}));

    TavexManager* tavex = Load<TavexManager>(
        "TavexManager", {{"strAppOpenADID", "x/app-open"}, {"strRewardedInterstitialADID", "x/rewarded-i"}});
    ASSERT_NE(tavex, nullptr);
    EXPECT_EQ(tavex->strAppOpenADID, "x/app-open");
    EXPECT_EQ(tavex->strRewardedInterstitialADID, "x/rewarded-i");
}

// A number out of range does not cost the component. Position 9 lies beyond 0..6 and becomes
// TopCenter, a check time of -1 becomes 30, and a rate of 1.5 comes out as 1.0, the upper end of
// its range.
TEST_F(AdsLoadersTest, BadValuesAreNamedAndReplaced) {
    ADSManager* ads = Load<ADSManager>(
        "ADSManager",
        {{"bannerPosition", 9}, {"fCheckAdStateTime", -1}, {"networkSettings", {{"fillRate", 1.5}}}});
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->bannerPosition, sdk::rolvi::BannerPosition::TopCenter);
    EXPECT_EQ(ads->fCheckAdStateTime, 30);
    EXPECT_FLOAT_EQ(ads->networkSettings->fillRate, 1.0f);
    // The message holds the file, the path of the field and the refused value. For a nested field
    // the path grows by each level, as in networkSettings/fillRate below.
    EXPECT_TRUE(log.Contains("play.json: /objects/0/components/0/bannerPosition: banner position 9"));
    EXPECT_TRUE(log.Contains("/objects/0/components/0/fCheckAdStateTime"));
    EXPECT_TRUE(log.Contains("/objects/0/components/0/networkSettings/fillRate: rate 1.5"));
}

// A rate on either end of 0..1 and a position on either end of 0..6 are taken as they are, without a word.
TEST_F(AdsLoadersTest, ValuesOnTheEndsOfTheirRangesAreTakenQuietly) {
    // Two rounds: rate 0 with position 0, then rate 1 with position 6. An off-by-one or a strict
    // comparison in a range check would show up as a log line here.
    for (const auto& [rate, position] : {std::pair{0.0, 0}, std::pair{1.0, 6}}) {
        log.Clear();
        ADSManager* ads = Load<ADSManager>(
            "ADSManager",
            {{"bannerPosition", position},
             {"networkSettings", {{"fillRate", rate}, {"showFailRate", rate}, {"initSeconds", 0}}}});
        ASSERT_NE(ads, nullptr);
        // The streamed Lines()[0] is evaluated only when the check fails, and then there is at
        // least one line to index.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        EXPECT_EQ(ads->bannerPosition, static_cast<sdk::rolvi::BannerPosition>(position));
        EXPECT_FLOAT_EQ(ads->networkSettings->fillRate, static_cast<float>(rate));
        EXPECT_FLOAT_EQ(ads->networkSettings->showFailRate, static_cast<float>(rate));
        EXPECT_EQ(ads->networkSettings->initSeconds, 0);
    }
}

// The id is given as a number, not as text. Unlike a number out of range, this drops the
// component, and it leaves exactly one log line.
TEST_F(AdsLoadersTest, ADamagedValueIsLoggedWithItsPlace) {
    EXPECT_EQ(Load<ADSManager>("ADSManager", {{"androidGameId", 5012345}}), nullptr);
    // Stops the test if the count is wrong, so that the index below cannot reach into an empty
    // list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("androidGameId"), std::string::npos);
}

}  // namespace
}  // namespace rr
