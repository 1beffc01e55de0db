/*
 * Takes an advert from load to show on the simulator. A load that passes the unit check and the
 * fill draw sets loaded_, and a show spends it even if the simulator then refuses the card.
 * Simulator calls carry this object as owner, which is how Cancel withdraws them.
 */
#include "sdk/ads/tavex_full_screen_core.h"

#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/tavex_sdk.h"

namespace sdk::tavex {

FullScreenCore::FullScreenCore(TavexSdk& sdk, std::string unitId, AdFormat format)
    : sdk_(sdk), unitId_(std::move(unitId)), format_(format) {}

FullScreenCore::~FullScreenCore() {
    // Pending callbacks capture this, so they must go before the members do.
    Cancel();
}

void FullScreenCore::Cancel() {
    sdk_.Simulator().Cancel(this);
}

void FullScreenCore::Load(std::function<void(const std::optional<LoadAdError>&)> done) {
    loaded_ = false;
    AdSimulator& simulator = sdk_.Simulator();
    simulator.After(simulator.Settings().loadSeconds, this, [this, done = std::move(done)] {
        std::optional<LoadAdError> error = sdk_.CheckUnit(unitId_);
        // A rejected unit id skips the draw; a known one without fill gets code 3.
        if (!error && !sdk_.Simulator().DrawFill("Tavex", format_, unitId_)) {
            error = LoadAdError{3, "No fill."};
        }
        loaded_ = !error;
        done(error);
    });
}

void FullScreenCore::Show(std::function<void()> started, std::function<void(AdvertEnd)> ended,
                          std::function<void(const AdError&)> failed) {
    AdSimulator& simulator = sdk_.Simulator();
    std::optional<std::string> failure;
    if (!loaded_) {
        failure = "the advert is not loaded";
    } else {
        loaded_ = false;
        failure = simulator.BeginAdvert("Tavex", format_, unitId_, this, std::move(ended));
    }
    if (failure) {
        AdError error{0, "Show failed: " + *failure + "."};
        simulator.After(0, this, [failed = std::move(failed), error = std::move(error)] { failed(error); });
        return;
    }
    started();
}

}  // namespace sdk::tavex
