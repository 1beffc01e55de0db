#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/tavex_full_screen_ad.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

struct AppOpenAdHandlers {
    std::function<void()> dismissed;
    std::function<void(const AdError&)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> impressionRecorded;
    std::function<void(const AdValue&)> paid;
};

// Network A's app-open advert, shown when the app comes back to the foreground.
class AppOpenAd : public FullScreenAd<AppOpenAdHandlers> {
  public:
    // `done` runs on the worker thread with the loaded advert, or with none and the error.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const std::optional<LoadAdError>&)>;
    static void Load(TavexSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& /*request*/, LoadCallback done) {
        LoadHandedOut(std::shared_ptr<AppOpenAd>(new AppOpenAd(sdk, unitId, orientation)), std::move(done));
    }

    void Show() { ShowAd(); }
    ScreenOrientation Orientation() const { return orientation_; }

  private:
    AppOpenAd(TavexSdk& sdk, std::string unitId, ScreenOrientation orientation)
        : FullScreenAd(sdk, std::move(unitId), AdFormat::AppOpen,
                       {&AppOpenAdHandlers::presented, &AppOpenAdHandlers::dismissed,
                        &AppOpenAdHandlers::failedToPresent}),
          orientation_(orientation) {}

    ScreenOrientation orientation_;
};

}  // namespace sdk::tavex
