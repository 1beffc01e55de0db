// The server's day for the daily road: whole UTC days, turning at midnight, the same as the game's.
#include <gtest/gtest.h>

#include "game/daily/daily_day.h"
#include "server/core/utc_clock.h"

namespace {

constexpr srv::UtcMicros kDay = 86'400'000'000;

TEST(ServerDay, TurnsAtUtcMidnightAsTheGamesDoes) {
    const struct {
        srv::UtcMicros at;
        int64_t day;
    } cases[] = {
        {20'822 * kDay, 20'822},      // 2027-01-04 00:00:00
        {20'823 * kDay - 1, 20'822},  // 23:59:59.999999
        {20'823 * kDay, 20'823},
        {0, 0},
        {-1, -1},  // before 1970: still whole days down
        {-kDay, -1},
        {-kDay - 1, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(srv::DayNumber(c.at), c.day) << c.at;
        EXPECT_EQ(srv::DayNumber(c.at), rr::daily::UtcDay(c.at)) << c.at;
    }
}

TEST(ServerDay, ADateIsReadBackToItsDayAndNothingElseIs) {
    EXPECT_EQ(srv::DayNumberOf("2027-01-04"), 20'822);
    EXPECT_EQ(srv::DayNumberOf("2000-01-01"), 10'957);
    EXPECT_EQ(srv::DayNumberOf("2028-02-29"), 21'243);
    EXPECT_EQ(srv::DayNumberOf(srv::UtcDay(20'822 * kDay + 5)), 20'822);
    for (const char* text : {"2027-02-29", "1999-12-31", "2027-1-04", "2027-01-04 ", "", "tomorrow"}) {
        EXPECT_FALSE(srv::DayNumberOf(text)) << text;
    }
}

}  // namespace
