/*
 * Turns what the core reports about an interstitial into handler calls. RaiseOn queues each event
 * for the worker thread and reads the slot there, so handlers replaced in the meantime are the
 * ones called. An unset handler is skipped, so a game may subscribe to just a few.
 */
#include "sdk/ads/tavex_interstitial_ad.h"

#include "sdk/ads/tavex_raise.h"

namespace sdk::tavex {

void InterstitialAd::Destroy() {
    // Cancelling first stops new results before the slot is emptied.
    core_.Cancel();
    handlers_->Clear();
}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    core_.Load([this](const std::optional<LoadAdError>& error) {
        RaiseOn(core_.Sdk(), handlers_, [error](InterstitialAdHandlers& h) {
            if (error && h.failedToLoad) {
                h.failedToLoad(*error);
            } else if (!error && h.loaded) {
                h.loaded();
            }
        });
    });
}

void InterstitialAd::Show() {
    TavexSdk& sdk = core_.Sdk();
    core_.Show(
        [this, &sdk] {
            // Drawn here rather than in the event, so the worker does not use the engine's random
            // generator.
            RaiseOn(sdk, handlers_, [value = sdk.DrawPaidValue()](InterstitialAdHandlers& h) {
                if (h.opening) {
                    h.opening();
                }
                if (h.impressionRecorded) {
                    h.impressionRecorded();
                }
                if (h.paid) {
                    h.paid(value);
                }
            });
        },
        [this, &sdk](AdvertEnd) {
            RaiseOn(sdk, handlers_, [](InterstitialAdHandlers& h) {
                if (h.closed) {
                    h.closed();
                }
            });
        },
        [this, &sdk](const AdError& error) {
            RaiseOn(sdk, handlers_, [error](InterstitialAdHandlers& h) {
                if (h.failedToShow) {
                    h.failedToShow(error);
                }
            });
        });
}

}  // namespace sdk::tavex
