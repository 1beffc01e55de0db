/*
 * Drives an advert overlay by hand, with no engine or drawing: each test builds one, advances its
 * clock in seconds and asks which controls are offered, how much time is left and how the advert
 * ended.
 */
#include "sdk/ads/ad_overlay.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(AdOverlay, ControlsOfferedByFormatAndTime) {
    // Each advert lasts 5 s and has a 2 s threshold, and both limits are inclusive. At 2.0 a
    // rewarded advert offers Skip while an interstitial offers Close; at 5.0 the rewarded one
    // swaps Skip for Close.
    const struct {
        AdFormat format;
        double elapsed;
        bool closable;
        bool skippable;
    } cases[] = {
        {AdFormat::Interstitial, 0.5, false, false}, {AdFormat::Interstitial, 2.0, true, false},
        {AdFormat::Interstitial, 5.0, true, false},  {AdFormat::Rewarded, 0.5, false, false},
        {AdFormat::Rewarded, 2.0, false, true},      {AdFormat::Rewarded, 5.0, true, false},
        {AdFormat::AppOpen, 2.0, true, false},       {AdFormat::RewardedInterstitial, 2.0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(FormatLabel(c.format)) + " at " + std::to_string(c.elapsed));
        AdOverlay overlay("Rolvi", c.format, "p", 5.0, 2.0);
        overlay.Advance(c.elapsed);
        EXPECT_EQ(overlay.Closable(), c.closable);
        EXPECT_EQ(overlay.Skippable(), c.skippable);
        EXPECT_STREQ(overlay.Title(), "TEST ADVERT");
    }
}

TEST(AdOverlay, ActionsAreIgnoredUntilOfferedAndTellHowTheAdvertEnded) {
    AdOverlay rewarded("Tavex", AdFormat::Rewarded, "p", 5.0, 2.0);
    rewarded.Skip();
    rewarded.Close();
    EXPECT_FALSE(rewarded.Requested());
    rewarded.Advance(2.5);
    EXPECT_DOUBLE_EQ(rewarded.SecondsLeft(), 2.5);
    rewarded.Skip();
    EXPECT_EQ(rewarded.Requested(), AdvertEnd::Skipped);

    AdOverlay watched("Tavex", AdFormat::Rewarded, "p", 5.0, 2.0);
    // Advancing 6 s through a 5 s advert leaves 0 seconds and not -1.
    watched.Advance(6.0);
    EXPECT_EQ(watched.SecondsLeft(), 0);
    watched.Close();
    EXPECT_EQ(watched.Requested(), AdvertEnd::Completed);

    AdOverlay interstitial("Rolvi", AdFormat::Interstitial, "p", 5.0, 2.0);
    // Closing at 3 of 5 s counts as Skipped, although the control used was Close: the time watched
    // decides the outcome.
    interstitial.Advance(3.0);
    interstitial.Close();
    EXPECT_EQ(interstitial.Requested(), AdvertEnd::Skipped);
}

}  // namespace
}  // namespace sdk
