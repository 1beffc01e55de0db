/*
 * Checks how local times stored as a count of microseconds behave at the limits of a span that
 * runs from year 0 to year 9999. The tests push hour arithmetic, printing and a settable clock
 * past both ends and expect the nearest edge back rather than an overflow, while the parser has to
 * turn away dates that do not exist. Two constants built from the type's own limits serve as the
 * expected edges.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

constexpr LocalDateTime kEarliest{LocalDateTime::kEarliestMicros};
constexpr LocalDateTime kLatest{LocalDateTime::kLatestMicros};

TEST(LocalDateTimeTest, SpanEdgesAreTheFirstAndLastMomentOfFourDigitYears) {
    EXPECT_EQ(kEarliest.ToIso(), "0000-01-01T00:00:00.000000");
    EXPECT_EQ(kLatest.ToIso(), "9999-12-31T23:59:59.999999");
    EXPECT_TRUE(kEarliest.InSpan());
    EXPECT_TRUE(kLatest.InSpan());
    EXPECT_FALSE((LocalDateTime{kLatest.micros + 1}).InSpan());
    EXPECT_FALSE((LocalDateTime{kEarliest.micros - 1}).InSpan());
}

struct HoursCase {
    const char* name;
    LocalDateTime from;
    double hours;
    LocalDateTime expected;
};

TEST(LocalDateTimeTest, PlusHoursStopsAtTheEdgesOfTheSpan) {
    const LocalDateTime epoch{0};
    // 3e9 hours are 1.08e19 microseconds, more than an int64_t holds (about 9.22e18), so the
    // result has to be held at the edge before it becomes an integer. NaN leaves the time as it
    // was. The last row starts beyond the span, and one hour less is still beyond it, hence the
    // latest moment.
    const HoursCase cases[] = {
        {"an hour", epoch, 1, LocalDateTime{3'600'000'000}},
        {"back an hour", epoch, -1, LocalDateTime{-3'600'000'000}},
        {"+1e300", epoch, 1e300, kLatest},
        {"-1e300", epoch, -1e300, kEarliest},
        {"+3e9", epoch, 3e9, kLatest},
        {"-3e9", epoch, -3e9, kEarliest},
        {"infinity", epoch, std::numeric_limits<double>::infinity(), kLatest},
        {"NaN", epoch, std::numeric_limits<double>::quiet_NaN(), epoch},
        {"from the latest moment", kLatest, 1, kLatest},
        {"an extreme stored date", LocalDateTime{std::numeric_limits<int64_t>::max()}, -1, kLatest},
    };
    for (const HoursCase& c : cases) {
        EXPECT_EQ(c.from.PlusHours(c.hours), c.expected) << c.name;
    }
}

TEST(LocalDateTimeTest, HoursSinceOfExtremeDatesDoesNotOverflow) {
    const LocalDateTime min{std::numeric_limits<int64_t>::min()};
    const LocalDateTime max{std::numeric_limits<int64_t>::max()};
    // The two values lie about 1.84e19 microseconds apart, twice the largest int64_t, so
    // subtracting them as integers would overflow. Divided by 3.6e9 that is about 5.12e9 hours,
    // just over the bound used here.
    EXPECT_GT(max.HoursSince(min), 5e9);
    EXPECT_LT(min.HoursSince(max), -5e9);
    EXPECT_DOUBLE_EQ((LocalDateTime{7'200'000'000}).HoursSince(LocalDateTime{0}), 2);
}

TEST(LocalDateTimeTest, ExtremeValuesPrintAsTheEdgeOfTheSpan) {
    EXPECT_EQ((LocalDateTime{std::numeric_limits<int64_t>::max()}).ToIso(), kLatest.ToIso());
    EXPECT_EQ((LocalDateTime{std::numeric_limits<int64_t>::min()}).ToIso(), kEarliest.ToIso());
}

TEST(ClockTest, ShiftingFarPastTheSpanStopsAtItsEdgeAndComesBack) {
    FixedClock clock{LocalDateTime{0}};
    clock.ShiftHours(1e300);
    EXPECT_EQ(clock.Now(), kLatest);
    clock.ShiftHours(1e300);
    EXPECT_EQ(clock.Now(), kLatest);
    // What went past the edge is not remembered. If the shifts were simply added up, 1e300 + 1e300
    // - 1e300 would still leave the clock at its latest moment.
    clock.ShiftHours(-1e300);
    EXPECT_EQ(clock.Now(), kEarliest);
    clock.ShiftHours(3e9);
    EXPECT_EQ(clock.Now(), kLatest);
    clock.Set(kLatest);
    EXPECT_EQ(clock.Now(), kLatest) << "the shift stays where the clamp left it";
}

struct IsoCase {
    const char* text;
    bool valid;
};

TEST(LocalDateTimeTest, FromIsoTakesRealCalendarDatesOnly) {
    // 2000 is a leap year because 400 divides it; 1900 is divisible by 100 only. The rows with a
    // plus sign or a space have the right length, so they fail only if every place must hold a
    // digit.
    const IsoCase cases[] = {
        {"2024-02-29T12:00:00", true},
        {"2025-02-29T12:00:00", false},
        {"2000-02-29T00:00:00", true},
        {"1900-02-29T00:00:00", false},
        {"2026-04-30T23:59:59", true},
        {"2026-04-31T00:00:00", false},
        {"2026-12-31T23:59:59.999999", true},
        {"2026-13-01T00:00:00", false},
        {"2026-00-10T00:00:00", false},
        {"2026-01-00T00:00:00", false},
        {"2026-01-01T24:00:00", false},
        {"2026-01-01T00:60:00", false},
        {"+026-01-01T00:00:00", false},
        {"2026-+1-01T00:00:00", false},
        {"2026- 1-01T00:00:00", false},
        {"2026-01-01T00:00:00.", false},
        {"0000-01-01T00:00:00", true},
        {"9999-12-31T23:59:59", true},
        // A leap second has no place on the profile's local clock.
        {"2016-12-31T23:59:60", false},
    };
    for (const IsoCase& c : cases) {
        LocalDateTime parsed;
        EXPECT_EQ(LocalDateTime::FromIso(c.text, parsed), c.valid) << c.text;
        if (c.valid) {
            // ToIso adds six fraction digits that most inputs lack, so only the 19 characters up
            // to the seconds are compared.
            EXPECT_EQ(parsed.ToIso().substr(0, 19), std::string(c.text).substr(0, 19)) << c.text;
        }
    }
}

}  // namespace
}  // namespace eng
