/*
 * Maps an advert format to its display label and its event key, and tells which formats pay a
 * reward. Neither switch has a default, so a compiler can warn when a new format lacks a case.
 */
#include "sdk/ads/ad_format.h"

namespace sdk {

std::string_view FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "App Open";
        case AdFormat::RewardedInterstitial:
            return "Rewarded Interstitial";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer.
    return "Advert";
}

std::string_view FormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app_open";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
    }
    return "advert";
}

bool IsRewardedFormat(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace sdk
