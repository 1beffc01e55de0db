/*
 * Declares a banner that keeps its own visible and loaded state and reports through a replaceable
 * set of handlers. Subscribe before LoadAd to be sure of receiving the load result.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/handler_slot.h"
#include "sdk/ads/tavex_types.h"

namespace sdk::tavex {

class TavexSdk;

struct BannerViewHandlers {
    std::function<void()> loaded;
    std::function<void(const LoadAdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;
};

// Network A's banner. It shows itself when it loads, as the real view does; Hide keeps it loaded.
class BannerView {
  public:
    BannerView(TavexSdk& sdk, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    // Not copyable, since a pending load holds the view's address.
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Replaces the whole set, so handlers missing from the new one are dropped.
    void Subscribe(BannerViewHandlers handlers) { handlers_->Set(std::move(handlers)); }
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide() { visible_ = false; }
    void Destroy();

    // True from LoadAd on, even while nothing is loaded; combine it with IsLoaded to learn whether
    // a banner can be seen.
    bool IsVisible() const { return visible_; }
    bool IsLoaded() const { return loaded_; }
    AdPosition Position() const { return position_; }
    AdSize Size() const { return size_; }
    const std::string& UnitId() const { return unitId_; }

  private:
    void RaisePaid();

    TavexSdk& sdk_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
    bool loaded_ = false;
    // Shared, so that a queued event can hold the slot longer than the view lives.
    std::shared_ptr<HandlerSlot<BannerViewHandlers>> handlers_ =
        std::make_shared<HandlerSlot<BannerViewHandlers>>();
};

}  // namespace sdk::tavex
