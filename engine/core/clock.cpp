/*
 * Converts local date-times between microsecond counts and ISO text, and reads the system's clock.
 * Parsing checks the text first and then counts days from the calendar date, while writing splits
 * the count back into date and time. Clamped keeps shifted times and written dates within the
 * four-digit years. A clock's shift is stored apart from its reading and added by Now.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

// Days from civil date (proleptic Gregorian), after H. Hinnant's public-domain algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day comes last: January and February belong to the year
    // before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first: January of year 0
    // becomes year -1, era -1, year 399 of that era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves day 0 to 1970-01-01: era 4 and
    // day 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must already be 1..12, as it indexes the table; FromIso tests it before calling.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

LocalDateTime LocalDateTime::Clamped(double micros) {
    // NaN goes to the start of 1970, like an unset date-time.
    if (!(micros == micros)) {
        return {0};
    }
    // The limits are compared as doubles before the cast, since converting a double that int64_t
    // cannot hold is undefined.
    if (micros <= static_cast<double>(kEarliestMicros)) {
        return {kEarliestMicros};
    }
    if (micros >= static_cast<double>(kLatestMicros)) {
        return {kLatestMicros};
    }
    return {static_cast<int64_t>(micros)};
}

void Clock::ShiftHours(double hours) {
    const int64_t read = Read().micros;
    const LocalDateTime shifted =
        LocalDateTime::Clamped(static_cast<double>(read) + static_cast<double>(shiftMicros_) + hours * 3.6e9);
    // Stores the shift that was really applied, so an overshoot is not remembered: after stopping
    // at the end of 9999, a shift of -1 hour takes effect at once. Shifts add up, and both uses of
    // `read` refer to the same instant.
    shiftMicros_ = shifted.micros - read;
}

std::string LocalDateTime::ToIso() const {
    using namespace std::chrono;
    const sys_time<microseconds> tp{microseconds{Clamped(static_cast<double>(micros)).micros}};
    // floor rounds toward the past, so times before 1970 keep a positive time of day: -1
    // microsecond is 1969-12-31T23:59:59.999999.
    const auto day = floor<days>(tp);
    const year_month_day ymd{day};
    const hh_mm_ss hms{tp - day};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%06lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<long long>(hms.subseconds().count()));
    return buffer;
}

bool LocalDateTime::FromIso(const std::string& text, LocalDateTime& out) {
    int year, month, day, hour, minute, second;
    int consumed = 0;
    // %n is not counted in the result, hence 6. It stores the characters read, and 19 also
    // guarantees that the indexing below stays inside the text.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6 ||
        consumed != 19) {
        return false;
    }
    // Four digits each where the form has them: sscanf alone would take signs and spaces.
    for (size_t digit : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (text[digit] < '0' || text[digit] > '9') {
            return false;
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return false;
    }
    int64_t fraction = 0;
    size_t pos = 19;
    if (pos < text.size()) {
        if (text[pos] != '.') {
            return false;
        }
        int digits = 0;
        for (++pos; pos < text.size(); ++pos, ++digits) {
            if (text[pos] < '0' || text[pos] > '9' || digits >= 6) {
                return false;
            }
            fraction = fraction * 10 + (text[pos] - '0');
        }
        if (digits == 0) {
            return false;
        }
        // Pads to microseconds: ".5" is read as 5 and becomes 500000. A seventh digit is refused,
        // not rounded.
        for (; digits < 6; ++digits) {
            fraction *= 10;
        }
    }
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // `out` is written only here, so a failed parse leaves the caller's value alone.
    out.micros = ((days * 24 + hour) * 60 + minute) * 60 * 1000000LL + second * 1000000LL + fraction;
    return true;
}

LocalDateTime SystemClock::Read() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    // tm_gmtoff is in seconds east of UTC, daylight saving included: one hour ahead adds
    // 3600000000. The count comes from `now`, as `seconds` has lost the fraction.
    return {micros + static_cast<int64_t>(local.tm_gmtoff) * 1000000LL};
}

// Gives the offset at the real present, whatever the shift. Read adds the same one, so
// NowUtcMicros cancels it and leaves UTC plus the shift.
int64_t SystemClock::UtcOffsetMicros() const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * 1000000LL;
}

}  // namespace eng
