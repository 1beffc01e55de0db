/*
 * Fills the advertising components from scene fields and registers a loader for each under its
 * component name. The helpers read one optional key apiece and write through a reference, so a key
 * left out keeps the default already in the target. Numbers out of range are logged with their
 * file and path, then clamped or replaced by a default. Network settings are built apart and
 * assigned whole to ADSManager, which applies them in Awake, so the fields must be loaded before
 * the component wakes.
 */
#include "game/ads/ads_loaders.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/rolvi_ad_manager.h"
#include "game/ads/tavex_manager.h"

namespace rr {
namespace {

// An absent key leaves `out` untouched: without "strRolviBannerAdId" in the scene, for example,
// the id stays "Android_Banner".
template <typename T>
void ReadOptional(const std::optional<T>& value, T& out) {
    if (value) {
        out = *value;
    }
}

// A banner position given as 0..6; anything else keeps the default, with one line naming the value.
template <typename Position>
void ReadPosition(const eng::FieldReader& fields, const char* key, Position& out) {
    const std::optional<int> value = fields.OptionalInt(key);
    if (!value) {
        return;
    }
    if (*value < 0 || *value > 6) {
        eng::Log::Warning(fields.FileOf(key) + ": " + fields.PathOf(key) + ": banner position " +
                          std::to_string(*value) + " is not one of 0..6; the default is kept");
        return;
    }
    // The cast checks nothing itself and relies on the range test above: 6 gets here, while 7 and
    // -1 have already returned.
    out = static_cast<Position>(*value);
}

// Unlike a position or a duration, a rate out of range is still used, moved to the nearer bound:
// 1.5 is logged and stored as 1, -0.2 as 0.
void ReadRate(const eng::FieldReader& fields, const char* key, float& out) {
    const std::optional<float> value = fields.OptionalFloat(key);
    if (!value) {
        return;
    }
    if (!(*value >= 0 && *value <= 1)) {
        eng::Log::Warning(fields.FileOf(key) + ": " + fields.PathOf(key) + ": rate " +
                          std::to_string(*value) + " is outside 0..1; it is clamped");
    }
    out = std::clamp(*value, 0.0f, 1.0f);
}

void ReadSeconds(const eng::FieldReader& fields, const char* key, double& out) {
    const std::optional<float> value = fields.OptionalFloat(key);
    if (!value) {
        return;
    }
    // The negated test also turns down NaN, for which `>=` is false; a plain `< 0` would let it
    // through. Zero is accepted.
    if (!(*value >= 0)) {
        eng::Log::Warning(fields.FileOf(key) + ": " + fields.PathOf(key) + ": " + std::to_string(*value) +
                          " seconds is negative; the default is kept");
        return;
    }
    out = *value;
}

// Starts from the defaults of sdk::AdSettings and overwrites only what the scene names, so a block
// with a single key is enough.
sdk::AdSettings ReadNetworkSettings(const eng::FieldReader& fields) {
    sdk::AdSettings settings;
    ReadSeconds(fields, "initSeconds", settings.initSeconds);
    ReadSeconds(fields, "loadSeconds", settings.loadSeconds);
    ReadRate(fields, "fillRate", settings.fillRate);
    ReadRate(fields, "showFailRate", settings.showFailRate);
    ReadSeconds(fields, "advertSeconds", settings.advertSeconds);
    ReadSeconds(fields, "skipAfterSeconds", settings.skipAfterSeconds);
    ReadOptional(fields.OptionalBool("endsBySelf"), settings.endsBySelf);
    ReadOptional(fields.OptionalBool("rolviInitFails"), settings.rolviInitFails);
    // A list from the scene replaces the default list as a whole; the two are not merged.
    if (fields.Has("tavexUnitIds")) {
        settings.tavexUnitIds = fields.StringList("tavexUnitIds");
    }
    if (fields.Has("rolviPlacementIds")) {
        settings.rolviPlacementIds = fields.StringList("rolviPlacementIds");
    }
    return settings;
}

void ReadAdsManager(ADSManager& ads, const eng::FieldReader& fields, eng::LoadContext&) {
    ReadOptional(fields.OptionalFloat("fCheckAdStateTime"), ads.fCheckAdStateTime);
    // Tests the value in the component, whether it came from the scene or is the default, because
    // InitAll uses it as a repeat period. Zero, negative values and NaN all end up as 30.
    if (!(ads.fCheckAdStateTime > 0)) {
        eng::Log::Warning(fields.FileOf("fCheckAdStateTime") + ": " + fields.PathOf("fCheckAdStateTime") +
                          ": the ad check period must be positive; 30 s is used");
        ads.fCheckAdStateTime = 30;
    }
    ReadOptional(fields.OptionalBool("bIsTestMode"), ads.bIsTestMode);
    ReadOptional(fields.OptionalString("strTavexTestDeviceID"), ads.strTavexTestDeviceID);
    ReadOptional(fields.OptionalBool("bIsTavexBanner"), ads.bIsTavexBanner);
    ReadPosition(fields, "tavexBannerPosition", ads.tavexBannerPosition);
    ReadOptional(fields.OptionalString("strTavexBannerID"), ads.strTavexBannerID);
    ReadOptional(fields.OptionalString("strTavexInterstitialADID"), ads.strTavexInterstitialADID);
    ReadOptional(fields.OptionalString("strTavexRewardedADID"), ads.strTavexRewardedADID);
    ReadOptional(fields.OptionalString("androidGameId"), ads.androidGameId);
    ReadOptional(fields.OptionalBool("bIsRolviBanner"), ads.bIsRolviBanner);
    ReadPosition(fields, "bannerPosition", ads.bannerPosition);
    ReadOptional(fields.OptionalString("strRolviBannerAdId"), ads.strRolviBannerAdId);
    ReadOptional(fields.OptionalString("strRolviInterstitialAdId"), ads.strRolviInterstitialAdId);
    ReadOptional(fields.OptionalString("strRolviRewardedAdId"), ads.strRolviRewardedAdId);
    // Without this block the optional stays empty, and Awake then leaves the ad simulator's
    // configuration alone.
    if (!fields.Has("networkSettings")) {
        return;
    }
    if (auto network = fields.Object("networkSettings")) {
        ads.networkSettings = ReadNetworkSettings(*network);
    }
}

}  // namespace

void RegisterAdsLoaders(eng::ComponentRegistry& registry) {
    registry.Register<ADSManager>("ADSManager", ReadAdsManager);
    // Only the ids outside the rotation are read here. The banner, interstitial and rewarded ids
    // belong to ADSManager, which hands them over in InitTavexADS.
    registry.Register<TavexManager>("TavexManager", [](TavexManager& tavex, const eng::FieldReader& fields,
                                                       eng::LoadContext&) {
        ReadOptional(fields.OptionalString("strAppOpenADID"), tavex.strAppOpenADID);
        ReadOptional(fields.OptionalString("strRewardedInterstitialADID"), tavex.strRewardedInterstitialADID);
    });
    // The adapter takes nothing from the scene: its game id arrives through InitAll and its
    // placement ids through InitRolviADS.
    registry.Register<RolviAdManager>("RolviAdManager",
                                      [](RolviAdManager&, const eng::FieldReader&, eng::LoadContext&) {});
}

}  // namespace rr
