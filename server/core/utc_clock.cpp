/*
 * Converts between microseconds since 1970, dates as text and whole day numbers, leaving the
 * calendar arithmetic to std::chrono.
 */
#include "server/core/utc_clock.h"

#include <chrono>
#include <cstdio>

namespace srv {

UtcMicros SystemUtcClock::Now() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string UtcDay(UtcMicros at) {
    using namespace std::chrono;
    // floor rounds down, not toward zero, so a time just before 1970 falls on 1969-12-31 instead
    // of 1970-01-01.
    const sys_days day = floor<days>(sys_time<microseconds>(microseconds(at)));
    const year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

bool IsUtcDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    int used = 0;
    // %n stores how many characters were read; requiring 10 refuses text left over after the day.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used) != 3 ||
        used != 10) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // ok() refuses dates such as 2027-02-29. The dash positions catch shifted text that sscanf
    // accepts, such as " 2027-1-04" with its leading space.
    return date.ok() && y >= 2000 && text[4] == '-' && text[7] == '-';
}

int64_t DayNumber(UtcMicros at) {
    using namespace std::chrono;
    return floor<days>(sys_time<microseconds>(microseconds(at))).time_since_epoch().count();
}

std::optional<int64_t> DayNumberOf(const std::string& text) {
    if (!IsUtcDay(text)) {
        return std::nullopt;
    }
    using namespace std::chrono;
    // IsUtcDay has fixed the length and the dashes, so the fields start at 0, 5 and 8; 2000-01-01,
    // the earliest date it takes, gives 10957.
    const year_month_day date{year(std::stoi(text.substr(0, 4))),
                              month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
                              day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
    return sys_days(date).time_since_epoch().count();
}

}  // namespace srv
