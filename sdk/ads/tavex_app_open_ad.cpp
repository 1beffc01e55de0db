/*
 * Loads and shows app-open adverts through core_, and passes each outcome on as a raised event
 * instead of calling the game directly. A loading advert is owned by its own load callback until
 * the result is handed over.
 */
#include "sdk/ads/tavex_app_open_ad.h"

#include "sdk/ads/tavex_raise.h"

namespace sdk::tavex {

void AppOpenAd::Load(TavexSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& /*request*/, LoadCallback done) {
    std::shared_ptr<AppOpenAd> ad(new AppOpenAd(sdk, unitId, orientation));
    // Taken before the pointer moves into the callback, which leaves ad null.
    AppOpenAd& loading = *ad;
    loading.core_.Load(
        [&sdk, ad = std::move(ad), done = std::move(done)](const std::optional<LoadAdError>& error) {
            std::shared_ptr<AppOpenAd> result = error ? nullptr : ad;
            if (result) {
                sdk.RetainUntilDelivered(result);
            }
            sdk.Raise([done, result, error] { done(result, error); });
        });
}

void AppOpenAd::Destroy() {
    // Cancelling comes first, then clearing, which waits for a handler that is still running.
    core_.Cancel();
    handlers_->Clear();
}

void AppOpenAd::Show() {
    TavexSdk& sdk = core_.Sdk();
    core_.Show(
        [this, &sdk] {
            // The value is drawn before the event is raised, not inside it. One event carries all
            // three calls, which fixes their order.
            RaiseOn(sdk, handlers_, [value = sdk.DrawPaidValue()](AppOpenAdHandlers& h) {
                if (h.presented) {
                    h.presented();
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
            // Dismissal is raised however the advert ended.
            RaiseOn(sdk, handlers_, [](AppOpenAdHandlers& h) {
                if (h.dismissed) {
                    h.dismissed();
                }
            });
        },
        [this, &sdk](const AdError& error) {
            RaiseOn(sdk, handlers_, [error](AppOpenAdHandlers& h) {
                if (h.failedToPresent) {
                    h.failedToPresent(error);
                }
            });
        });
}

}  // namespace sdk::tavex
