/*
 * Runs a banner on two flags, visible_ and loaded_, and raises a paid event when a loaded banner
 * comes into view. A load that finishes while visible pays at once; after Hide, the next Show pays
 * again.
 */
#include "sdk/ads/tavex_banner_view.h"

#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/tavex_raise.h"

namespace sdk::tavex {

BannerView::BannerView(TavexSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : sdk_(sdk), unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::Destroy() {
    // The pending load captures this, so it must be dropped before the view goes away.
    sdk_.Simulator().Cancel(this);
    handlers_->Clear();
    visible_ = false;
    loaded_ = false;
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    // Set before the load finishes, so a Hide made meanwhile holds: the banner then loads unseen
    // and pays at the next Show.
    visible_ = true;
    AdSimulator& simulator = sdk_.Simulator();
    simulator.After(simulator.Settings().loadSeconds, this, [this] {
        std::optional<LoadAdError> error = sdk_.CheckUnit(unitId_);
        if (!error && !sdk_.Simulator().DrawFill("Tavex", AdFormat::Banner, unitId_)) {
            error = LoadAdError{3, "No fill."};
        }
        if (error) {
            RaiseOn(sdk_, handlers_, [error = *error](BannerViewHandlers& h) {
                if (h.failedToLoad) {
                    h.failedToLoad(error);
                }
            });
            return;
        }
        loaded_ = true;
        RaiseOn(sdk_, handlers_, [](BannerViewHandlers& h) {
            if (h.loaded) {
                h.loaded();
            }
        });
        if (visible_) {
            RaisePaid();
        }
    });
}

void BannerView::Show() {
    // Showing a visible banner pays nothing, and before loading the payment is left to the load
    // job.
    const bool appears = !visible_ && loaded_;
    visible_ = true;
    if (appears) {
        RaisePaid();
    }
}

void BannerView::RaisePaid() {
    RaiseOn(sdk_, handlers_, [value = sdk_.DrawPaidValue()](BannerViewHandlers& h) {
        if (h.paid) {
            h.paid(value);
        }
    });
}

}  // namespace sdk::tavex
