/*
 * Keeps an advert's elapsed time and derives from it what the player may do; the first accepted
 * action sets the outcome and later ones are ignored.
 */
#include "sdk/ads/ad_overlay.h"

#include <algorithm>

namespace sdk {

AdOverlay::AdOverlay(std::string network, AdFormat format, std::string placement, double seconds,
                     double skipAfterSeconds)
    : network_(std::move(network)),
      format_(format),
      placement_(std::move(placement)),
      seconds_(seconds),
      skipAfterSeconds_(skipAfterSeconds) {}

double AdOverlay::SecondsLeft() const {
    return std::max(0.0, seconds_ - elapsed_);
}

bool AdOverlay::Closable() const {
    if (SecondsLeft() <= 0) {
        return true;
    }
    // With 5 s and a skip point of 2 s, an interstitial at 3 s is closable while a rewarded advert
    // is not.
    return !IsRewardedFormat(format_) && elapsed_ >= skipAfterSeconds_;
}

bool AdOverlay::Skippable() const {
    return IsRewardedFormat(format_) && elapsed_ >= skipAfterSeconds_ && SecondsLeft() > 0;
}

void AdOverlay::Close() {
    if (Closable() && !requested_) {
        // Closing before the countdown ends counts as skipped.
        requested_ = SecondsLeft() <= 0 ? AdvertEnd::Completed : AdvertEnd::Skipped;
    }
}

void AdOverlay::Skip() {
    if (Skippable() && !requested_) {
        requested_ = AdvertEnd::Skipped;
    }
}

}  // namespace sdk
