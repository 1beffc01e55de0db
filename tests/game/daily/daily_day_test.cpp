#include "game/daily/daily_day.h"

#include <gtest/gtest.h>

namespace rr::daily {
namespace {

constexpr int64_t kSecond = 1'000'000;
constexpr int64_t kDay = 86'400 * kSecond;
// 2027-01-04T00:00:00Z.
constexpr int64_t kJan4 = 20'822 * kDay;

TEST(DailyDay, TheDayTurnsAtUtcMidnight) {
    struct Case {
        int64_t utcMicros;
        int64_t day;
        const char* text;
    };
    const Case cases[] = {
        {kJan4 - kSecond, 20'821, "2027-01-03"},  // 23:59:59
        {kJan4 - 1, 20'821, "2027-01-03"},        // 23:59:59.999999
        {kJan4, 20'822, "2027-01-04"},            // 00:00:00
        {kJan4 + kDay - 1, 20'822, "2027-01-04"},
        {kJan4 + kDay, 20'823, "2027-01-05"},
        {0, 0, "1970-01-01"},
        {-1, -1, "1969-12-31"},  // before 1970 the day still turns at midnight, not at zero
        {-kDay, -1, "1969-12-31"},
        {-kDay - 1, -2, "1969-12-30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtcDay(c.utcMicros), c.day) << c.utcMicros;
        EXPECT_EQ(DayText(c.day), c.text) << c.day;
    }
}

// Every player's road on a day comes from this number: a change to it moves every day's road.
TEST(DailyDay, ADaysSeedIsFixedAndTheNextDaysIsAnother) {
    EXPECT_EQ(DailySeed(20'822), 595509965989215376u);
    EXPECT_EQ(DailySeed(20'823), 12756429474238545197u);
    EXPECT_EQ(DailySeed(-1), 2543263430100913839u);
}

}  // namespace
}  // namespace rr::daily
