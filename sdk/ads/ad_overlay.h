#pragma once

#include <optional>
#include <string>

#include "sdk/ads/ad_format.h"

namespace sdk {

enum class AdvertEnd { Completed, Skipped };

// The full-screen card of the advert that is showing: what a window draws and what a player or a script
// can do with it. Time moves only through Advance, on the ad networks' clock.
class AdOverlay {
  public:
    static constexpr const char* kTitle = "TEST ADVERT";

    AdOverlay(std::string network, AdFormat format, std::string placement, double seconds,
              double skipAfterSeconds);

    const char* Title() const { return kTitle; }
    const std::string& Network() const { return network_; }
    AdFormat Format() const { return format_; }
    const std::string& Placement() const { return placement_; }
    double SecondsLeft() const;
    double Elapsed() const { return elapsed_; }
    // The close control works: an interstitial after the skip point, any advert once its countdown ended.
    bool Closable() const;
    // A rewarded advert may be skipped after the skip point and before its countdown ends.
    bool Skippable() const;

    // Player actions; ignored while the control is not offered.
    void Close();
    void Skip();

    void Advance(double seconds) { elapsed_ += seconds; }
    // Set once the player closed or skipped the card.
    std::optional<AdvertEnd> Requested() const { return requested_; }

  private:
    std::string network_;
    AdFormat format_;
    std::string placement_;
    double seconds_;
    double skipAfterSeconds_;
    double elapsed_ = 0;
    std::optional<AdvertEnd> requested_;
};

}  // namespace sdk
