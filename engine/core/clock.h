#pragma once

#include <cstdint>
#include <string>

namespace eng {

// A local wall-clock date-time, in microseconds since 1970-01-01 00:00 of local time.
struct LocalDateTime {
    int64_t micros = 0;

    static LocalDateTime FromSeconds(double seconds) {
        return {static_cast<int64_t>(seconds * 1e6)};
    }
    double Seconds() const { return static_cast<double>(micros) / 1e6; }
    double HoursSince(LocalDateTime earlier) const {
        return static_cast<double>(micros - earlier.micros) / 3.6e9;
    }
    LocalDateTime PlusHours(double hours) const {
        return {micros + static_cast<int64_t>(hours * 3.6e9)};
    }
    // ISO 8601 without zone, e.g. 2026-12-22T23:58:41.123456.
    std::string ToIso() const;
    // Parses ToIso's form (fraction optional); returns false on anything else.
    static bool FromIso(const std::string& text, LocalDateTime& out);

    auto operator<=>(const LocalDateTime&) const = default;
};

// The local clock, injectable: tests and scripts shift it or fix it.
class Clock {
public:
    virtual ~Clock() = default;
    LocalDateTime Now() const { return {Read().micros + shiftMicros_}; }
    void ShiftHours(double hours) { shiftMicros_ += static_cast<int64_t>(hours * 3.6e9); }

protected:
    virtual LocalDateTime Read() const = 0;

private:
    int64_t shiftMicros_ = 0;
};

class SystemClock : public Clock {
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
