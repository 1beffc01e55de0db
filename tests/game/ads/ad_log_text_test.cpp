/*
 * Pins the exact text of advert log lines, where a missing bracket or another number format would
 * count as a change.
 */
#include "game/ads/ad_log_text.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(AdLogText, PaidLineHasNoClosingParenthesis) {
    EXPECT_EQ(PaidEventLine("Tavex Banner ad received a paid event.", {"USD", 1234}),
              "Tavex Banner ad received a paid event. (currency: USD, value: 1234");
    // This value does not fit in 32 bits, so a narrowed amount would show.
    EXPECT_EQ(PaidEventLine("Tavex Rewarded ad received a paid event.", {"EUR", -5000000000LL}),
              "Tavex Rewarded ad received a paid event. (currency: EUR, value: -5000000000");
}

TEST(AdLogText, DoublesInTheirShortestForm) {
    // The shorter notation wins: "1e-04" has five characters against six for "0.0001", while
    // 123456 stays plain.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1.0, "1"},           {2.5, "2.5"},      {0.1, "0.1"},
                 {10.0, "10"},         {-0.25, "-0.25"},  {1e20, "1e+20"},
                 {123456.0, "123456"}, {0.0001, "1e-04"}, {1.0 / 3, "0.3333333333333333"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleText(c.value), c.text);
    }
}

}  // namespace
}  // namespace rr
