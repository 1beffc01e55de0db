#pragma once

#include <cstdint>
#include <string>

namespace eng {

// A local wall-clock date-time, in microseconds since 1970-01-01 00:00 of local time.
// Every date-time lies in the years 0000..9999 (the years ToIso writes with four digits); arithmetic that
// would leave that span stops at its edge.
struct LocalDateTime {
    int64_t micros = 0;

    // 0000-01-01T00:00:00 and 9999-12-31T23:59:59.999999.
    static constexpr int64_t kEarliestMicros = -62167219200000000;
    static constexpr int64_t kLatestMicros = 253402300799999999;

    static LocalDateTime FromSeconds(double seconds) { return Clamped(seconds * 1e6); }
    // The date-time `micros` after 1970 (a double, so that any sum fits), kept inside the span.
    static LocalDateTime Clamped(double micros);
    bool InSpan() const { return micros >= kEarliestMicros && micros <= kLatestMicros; }
    double Seconds() const { return static_cast<double>(micros) / 1e6; }
    double HoursSince(LocalDateTime earlier) const {
        return (static_cast<double>(micros) - static_cast<double>(earlier.micros)) / 3.6e9;
    }
    LocalDateTime PlusHours(double hours) const {
        return Clamped(static_cast<double>(micros) + hours * 3.6e9);
    }
    // ISO 8601 without zone, e.g. 2026-12-22T23:58:41.123456.
    std::string ToIso() const;
    // Parses ToIso's form (fraction optional) of a real calendar date; returns false on anything else.
    static bool FromIso(const std::string& text, LocalDateTime& out);

    auto operator<=>(const LocalDateTime&) const = default;
};

// The local clock, injectable: tests and scripts shift it or fix it.
class Clock {
  public:
    virtual ~Clock() = default;
    LocalDateTime Now() const {
        return LocalDateTime::Clamped(static_cast<double>(Read().micros) + static_cast<double>(shiftMicros_));
    }
    // Moves the clock; the shift stops where Now() would leave the span of LocalDateTime.
    void ShiftHours(double hours);
    // The same moment in UTC, microseconds since 1970-01-01 00:00 UTC.
    int64_t NowUtcMicros() const { return Now().micros - UtcOffsetMicros(); }
    // How far local time is ahead of UTC.
    virtual int64_t UtcOffsetMicros() const { return 0; }

  protected:
    virtual LocalDateTime Read() const = 0;

  private:
    int64_t shiftMicros_ = 0;
};

class SystemClock : public Clock {
  public:
    int64_t UtcOffsetMicros() const override;

  protected:
    LocalDateTime Read() const override;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(LocalDateTime now) : now_(now) {}
    void Set(LocalDateTime now) { now_ = now; }

  protected:
    LocalDateTime Read() const override { return now_; }

  private:
    LocalDateTime now_;
};

}  // namespace eng
