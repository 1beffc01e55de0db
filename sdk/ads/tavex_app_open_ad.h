#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_full_screen_core.h"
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
class AppOpenAd {
  public:
    // `done` runs on the worker thread with the loaded advert, or with none and the error.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const std::optional<LoadAdError>&)>;
    static void Load(TavexSdk& sdk, const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback done);

    ~AppOpenAd() { Destroy(); }
    void Subscribe(AppOpenAdHandlers handlers) { handlers_->Set(std::move(handlers)); }
    void Show();
    void Destroy();
    ScreenOrientation Orientation() const { return orientation_; }

  private:
    AppOpenAd(TavexSdk& sdk, std::string unitId, ScreenOrientation orientation)
        : core_(sdk, std::move(unitId), AdFormat::AppOpen), orientation_(orientation) {}

    FullScreenCore core_;
    ScreenOrientation orientation_;
    std::shared_ptr<HandlerSlot<AppOpenAdHandlers>> handlers_ =
        std::make_shared<HandlerSlot<AppOpenAdHandlers>>();
};

}  // namespace sdk::tavex
