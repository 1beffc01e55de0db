#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/rolvi_types.h"

namespace eng {
class Engine;
}

namespace sdk {
class AdSimulator;
}

namespace sdk::rolvi {

// Network B's SDK, local: an engine service. Placements are addressed by id; every listener call is made
// on the main thread, from the frame's ad pump, never from inside the call that caused it.
class RolviSdk {
  public:
    explicit RolviSdk(eng::Engine& engine);
    ~RolviSdk();
    RolviSdk(const RolviSdk&) = delete;
    RolviSdk& operator=(const RolviSdk&) = delete;

    // The game id is the number the network gave the game; anything else fails as an invalid argument.
    void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener);
    bool IsInitialized() const { return initialized_; }
    bool IsTestMode() const { return testMode_; }
    const std::string& GameId() const { return gameId_; }

    void Load(const std::string& placementId, LoadListener* listener);
    void Show(const std::string& placementId, ShowListener* listener);

    void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    BannerPosition GetBannerPosition() const { return bannerPosition_; }
    void LoadBanner(const std::string& placementId, BannerLoadOptions options);
    void ShowBanner(const std::string& placementId);
    // Hides the banner; it stays loaded unless destroyed.
    void HideBanner(bool destroy = false);
    bool BannerVisible() const { return bannerVisible_; }

    // Drops every pending call to `listener`; a listener calls it before it goes away.
    void Forget(const void* listener);

  private:
    // A placement id asked for, and whether a full-screen advert is loaded for it.
    using Placement = std::pair<const std::string, bool>;

    std::optional<std::string> CheckPlacement(const std::string& placementId) const;
    Placement& Remember(const std::string& placementId);
    const std::string& NoFillMessage(std::string_view placementId);

    AdSimulator& simulator_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    // Every placement id asked for so far. Ids are kept, so a queued call refers to its id instead of copying
    // it and a reload allocates nothing.
    std::map<std::string, bool, std::less<>> placements_;
    // The text of the last load failure for lack of fill, rewritten in place.
    static constexpr size_t kNoFillMessageRoom = 128;
    std::string noFillMessage_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    std::string bannerLoaded_;
    bool bannerVisible_ = false;
};

}  // namespace sdk::rolvi
