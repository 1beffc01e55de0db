#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace srv {

// Microseconds since 1970-01-01 00:00 UTC.
using UtcMicros = int64_t;

// The server's clock, injectable: tests set it to cross a day or age a ticket.
class UtcClock {
  public:
    virtual ~UtcClock() = default;
    virtual UtcMicros Now() const = 0;
};

class SystemUtcClock : public UtcClock {
  public:
    UtcMicros Now() const override;
};

class SettableUtcClock : public UtcClock {
  public:
    explicit SettableUtcClock(UtcMicros now) : now_(now) {}
    UtcMicros Now() const override { return now_.load(); }
    void Set(UtcMicros now) { now_.store(now); }
    void Advance(UtcMicros micros) { now_.fetch_add(micros); }

  private:
    std::atomic<UtcMicros> now_;
};

// The UTC calendar day of `at`, "2027-01-04".
std::string UtcDay(UtcMicros at);
// True for a real calendar date written as UtcDay writes it.
bool IsUtcDay(const std::string& text);
// The day of `at` as whole days since 1970-01-01, the daily road's day number.
int64_t DayNumber(UtcMicros at);
// The day number of a date IsUtcDay takes; nothing for any other text.
std::optional<int64_t> DayNumberOf(const std::string& text);

}  // namespace srv
