#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/culture.h"

namespace Engine {

/// A length of time in ticks of 100 nanoseconds.
struct TimeSpan {
    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    std::int64_t ticks = 0;

    /// What does not fit becomes the longest span.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    /// "[-][d.]hh:mm[:ss[.fffffff]]", or a number of days.
    static std::optional<TimeSpan> Parse(std::string_view text);

    int Days() const { return static_cast<int>(ticks / ticksPerDay); }
    int Hours() const { return static_cast<int>(ticks / ticksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / ticksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / ticksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / ticksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks) / ticksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / ticksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / ticksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / ticksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / ticksPerMillisecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    /// Sums stop at the limits.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    auto operator<=>(const TimeSpan&) const = default;  // NOLINT(modernize-use-nullptr): a false alarm on <=>
};

/// A wall-clock time from year 1 to 9999, in ticks since its start. It does not know its time zone.
class DateTime {
public:
    static constexpr std::int64_t maxTicks = 3'652'059 * TimeSpan::ticksPerDay - 1;

    DateTime() = default;
    /// Both throw the out-of-range error for a time that does not exist.
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Min() { return {}; }
    static DateTime Max() { return DateTime(maxTicks); }
    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    /// These follow the simulated clock when `Time` runs on one. Any thread may ask.
    static DateTime Now();
    static DateTime UtcNow();
    /// ISO 8601 or month/day/year, each with an optional time. A time with a zone is converted to local time.
    static std::optional<DateTime> Parse(std::string_view text);

    std::int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// Sunday is 0.
    int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::ticksPerDay + 1) % 7); }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::ticksPerDay}; }

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    /// Runs of y, M, d, H, h, m, s, f and t are the fields; text in single quotes and anything else stands as it is.
    std::string ToString(std::string_view format = "MM/dd/yyyy HH:mm:ss",
                         const Culture& culture = Culture::Invariant()) const;

    /// Sums stop at `Min()` and `Max()`.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (TimeSpan() - span); }
    TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;  // NOLINT(modernize-use-nullptr): a false alarm on <=>

private:
    std::int64_t ticks = 0;
};

}  // namespace Engine
