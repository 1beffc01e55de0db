#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/ads/ad_format.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

class TavexSdk;

// Loading and showing shared by network A's full-screen formats. Runs on the main thread; the ad objects
// turn its results into events on the worker thread.
class FullScreenCore {
  public:
    FullScreenCore(TavexSdk& sdk, std::string unitId, AdFormat format);
    ~FullScreenCore();
    FullScreenCore(const FullScreenCore&) = delete;
    FullScreenCore& operator=(const FullScreenCore&) = delete;

    const std::string& UnitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_; }

    // A new load replaces the loaded advert; `done` gets the error of a failed load.
    void Load(std::function<void(const std::optional<LoadAdError>&)> done);
    // A loaded advert is used up by its show. `started` runs at once when the card goes up.
    void Show(std::function<void()> started, std::function<void(AdvertEnd)> ended,
              std::function<void(const AdError&)> failed);
    // Drops pending results and takes a showing card down.
    void Cancel();

    TavexSdk& Sdk() { return sdk_; }

  private:
    TavexSdk& sdk_;
    std::string unitId_;
    AdFormat format_;
    bool loaded_ = false;
};

}  // namespace sdk::tavex
