#pragma once

#include <string_view>

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, RewardedInterstitial };

// "Rewarded Interstitial": the text on the advert card.
std::string_view FormatLabel(AdFormat format);
// "rewarded_interstitial": the form used in automation events.
std::string_view FormatKey(AdFormat format);
// Formats that pay out a reward can be skipped; the others can be closed.
bool IsRewardedFormat(AdFormat format);

}  // namespace sdk
