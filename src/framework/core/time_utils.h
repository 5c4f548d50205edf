#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "framework/norvane.h"

namespace Norvane {

/// Knows how far a server's clock is from the device's.
class IServerTimeProvider {
public:
    virtual ~IServerTimeProvider() = default;

    virtual void RegisterForLastKnownServerTimeChange(Callback<DateTime> listener) = 0;
    virtual void UnregisterForLastKnownServerTimeChange(const Callback<DateTime>& listener) = 0;
    virtual TimeSpan ServerTimeOffset() const = 0;
    virtual DateTime LastKnownServerTime() const = 0;
    virtual bool IsLastKnownServerTimeConfident() const = 0;
    virtual TimeSpan ErrorOffset() const = 0;
    virtual DateTime TimeLocalToServer(DateTime time) const = 0;
    virtual DateTime TimeServerToLocal(DateTime time) const = 0;
};

class IServerTimeManager : public IServerTimeProvider {
public:
    virtual void CheckServerTime() = 0;
    virtual void UpdateServerTimeOffset(DateTime currentServerTime, double error) = 0;
};

/// Unix timestamps, and durations as fields and as texts.
namespace TimeUtils {

inline constexpr int HOURS_IN_DAY = 24;
inline constexpr int MINUTES_IN_HOUR = 60;
inline constexpr int MINUTES_IN_DAY = MINUTES_IN_HOUR * HOURS_IN_DAY;
inline constexpr int SECONDS_IN_MINUTE = 60;
inline constexpr int SECONDS_IN_HOUR = SECONDS_IN_MINUTE * MINUTES_IN_HOUR;
inline constexpr int SECONDS_IN_DAY = SECONDS_IN_HOUR * HOURS_IN_DAY;
/// Where Unix timestamps count from.
inline const DateTime UNIX_EPOCH_BEGIN = DateTime::UnixEpoch();

double GetTimestampInSeconds();
double GetTimestampInMiliSeconds();
double DateTimeToTimestampInSeconds(DateTime date);
double DateTimeToTimestampInMiliseconds(DateTime date);
/// Both round to whole milliseconds.
DateTime DateTimeFromTimestampInSeconds(double seconds);
DateTime DateTimeFromTimestampInMiliseconds(double miliseconds);

/// UTC, read once a frame.
DateTime CurrentFrameTime();
double CurrentFrameTimestampInSeconds();

/// The earlier of those that are there.
std::optional<DateTime> GetSmaller(std::optional<DateTime> a, std::optional<DateTime> b);
double AbsoluteSecondsBetweenDates(DateTime a, DateTime b);
inline DateTime ConvertLocalToUTC(DateTime local) { return local.ToUniversalTime(); }
inline DateTime ConvertUTCToLocal(DateTime utc) { return utc.ToLocalTime(); }
double TimestampInSecondsLocalToServer(const IServerTimeProvider& serverTimeProvider, double timestamp);
double TimestampInSecondsServerToLocal(const IServerTimeProvider& serverTimeProvider, double timestamp);

/// The fields that a split does not name are 0.
struct TimeFields {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;

    bool operator==(const TimeFields&) const = default;
};

TimeFields SplitToalSecondsToDaysHoursMinutesAndSeconds(std::int64_t total);
TimeFields SplitTotalSecondsToHoursMinutesAndSeconds(std::int64_t total);
TimeFields SplitTotalSecondsToMinutesAndSeconds(std::int64_t total);
/// These two count the first minute as soon as it has begun.
TimeFields SplitToalSecondsToDaysHoursAndMinutes(std::int64_t total);
TimeFields SplitTotalSecondsToHoursAndMinutes(std::int64_t total);

/// The fields of a clock text; "ms" are hundredths of a second.
enum class Format { S_Ms, M_S_ms, M_S, H_M_S, H_M, D_H, D_H_M };

std::string FloatToText(int number, bool add0, std::string_view letter);
/// The fraction of the value; of a whole number it is 0 with `floor`, else 1.
float GetFractal(float value, bool floor);
/// Such as "2:05" or "01h:02m:05s". `add0` pads the first field; the others are always padded.
std::string SecondsToTime(float time, std::string_view seperator, Format format, bool add0, bool addLetters);
/// Fills the pattern for the largest unit that is reached with {0} seconds, {1} minutes, {2} hours and {3} days.
std::string SecondsToDisplayForm(std::int64_t timeInSeconds, std::string_view dayFormat, std::string_view hourFormat,
                                 std::string_view minuteFormat, std::string_view belowMinuteFormat);

}  // namespace TimeUtils
}  // namespace Norvane
