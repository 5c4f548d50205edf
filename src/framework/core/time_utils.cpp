/*
 * Converts between dates and Unix timestamps, and breaks durations into fields and texts.
 * Timestamp conversions all measure from the same epoch, and the frame clock keeps one reading
 * that is renewed when the frame number changes. The integer splits build on each other, from days
 * down to minutes, each passing its remainder on. Clock texts take a separate path from a float
 * through a list of numbered fields, which are then padded and joined.
 */
#include "framework/core/time_utils.h"

#include "engine/base/numeric.h"
#include "engine/base/run_local.h"
#include "engine/base/text.h"
#include "engine/base/time.h"

namespace Norvane::TimeUtils {
namespace {

struct FrameReading {
    // Stands for no reading yet, so that the first call takes one.
    int frame = -1;
    DateTime time;
};

TimeFields WithoutSeconds(TimeFields fields, std::int64_t total) {
    // The whole total decides, not the remainder: 45 gives 1 minute and 0 or less gives none,
    // while 86430 gives 1 day and 0 minutes, its 30 seconds being dropped.
    if (total <= SECONDS_IN_MINUTE) fields.minutes = total > 0 ? 1 : 0;
    fields.seconds = 0;
    return fields;
}

struct ClockField {
    int number;
    const char* letter;
};

// The leading field of a format is not wrapped, the later ones are. For 93784 seconds, D_H_M gives
// 1, 2 and 3, H_M gives 26 and 3, and M_S gives 1563 and 4.
std::vector<ClockField> ClockFields(float time, Format format) {
    const int minutes = FloorToInt(time / SECONDS_IN_MINUTE);
    const int hours = minutes / MINUTES_IN_HOUR;
    const ClockField days{hours / HOURS_IN_DAY, "d"};
    const ClockField hourOfDay{hours % HOURS_IN_DAY, "h"};
    const ClockField minuteOfHour{minutes % MINUTES_IN_HOUR, "m"};
    const ClockField secondOfMinute{SaturateTo(std::fmod(time, 60.0f)), "s"};
    const ClockField hundredths{SaturateTo(std::fmod(time, 1.0f) * 100), "ms"};
    switch (format) {
        case Format::S_Ms: return {{FloorToInt(time), "s"}, hundredths};
        case Format::M_S_ms: return {{minutes, "m"}, secondOfMinute, hundredths};
        case Format::M_S: return {{minutes, "m"}, secondOfMinute};
        case Format::H_M_S: return {{hours, "h"}, minuteOfHour, secondOfMinute};
        case Format::H_M: return {{hours, "h"}, minuteOfHour};
        case Format::D_H: return {days, hourOfDay};
        case Format::D_H_M: return {days, hourOfDay, minuteOfHour};
    }
    return {};
}

}  // namespace

double GetTimestampInSeconds() { return DateTimeToTimestampInSeconds(DateTime::UtcNow()); }

double GetTimestampInMiliSeconds() { return DateTimeToTimestampInMiliseconds(DateTime::UtcNow()); }

double DateTimeToTimestampInSeconds(DateTime date) { return (date - UNIX_EPOCH_BEGIN).TotalSeconds(); }

double DateTimeToTimestampInMiliseconds(DateTime date) { return (date - UNIX_EPOCH_BEGIN).TotalMilliseconds(); }

DateTime DateTimeFromTimestampInSeconds(double seconds) { return DateTimeFromTimestampInMiliseconds(seconds * 1000); }

DateTime DateTimeFromTimestampInMiliseconds(double miliseconds) {
    // Within every date's reach, and small enough for its ticks to be exact.
    constexpr std::int64_t wholeLimit = DateTime::maxTicks / TimeSpan::ticksPerMillisecond;
    constexpr auto limit = static_cast<double>(wholeLimit);
    // Clamped before the conversion, so that the multiplication by ticks below stays within
    // maxTicks and can't overflow.
    const auto whole = SaturateTo<std::int64_t>(Clamp(std::round(miliseconds), -limit, limit));
    return UNIX_EPOCH_BEGIN + TimeSpan{whole * TimeSpan::ticksPerMillisecond};
}

DateTime CurrentFrameTime() {
    auto& reading = RunLocal<FrameReading>();
    // Later calls in the same frame get the stored time, even though the clock has moved on.
    if (reading.frame != Time::FrameCount()) reading = {Time::FrameCount(), DateTime::UtcNow()};
    return reading.time;
}

double CurrentFrameTimestampInSeconds() { return DateTimeToTimestampInSeconds(CurrentFrameTime()); }

std::optional<DateTime> GetSmaller(std::optional<DateTime> a, std::optional<DateTime> b) {
    // If only one is present it is returned, and if neither is, the result is empty.
    return a && (!b || *a < *b) ? a : b;
}

double AbsoluteSecondsBetweenDates(DateTime a, DateTime b) { return std::abs((b - a).TotalSeconds()); }

double TimestampInSecondsLocalToServer(const IServerTimeProvider& serverTimeProvider, double timestamp) {
    // The offset is server time minus local time: with an offset of 5 seconds, a local 1000 is
    // 1005 on the server. The function below is the inverse.
    return timestamp + serverTimeProvider.ServerTimeOffset().TotalSeconds();
}

double TimestampInSecondsServerToLocal(const IServerTimeProvider& serverTimeProvider, double timestamp) {
    return timestamp - serverTimeProvider.ServerTimeOffset().TotalSeconds();
}

TimeFields SplitToalSecondsToDaysHoursMinutesAndSeconds(std::int64_t total) {
    // For 93784 the remainder 7384 goes on to the hour split, which passes 184 to the minute
    // split: 1 day, 2 hours, 3 minutes, 4 seconds. Division truncates toward zero, so a negative
    // total gives fields that are negative or 0.
    TimeFields fields = SplitTotalSecondsToHoursMinutesAndSeconds(total % SECONDS_IN_DAY);
    fields.days = total / SECONDS_IN_DAY;
    return fields;
}

TimeFields SplitTotalSecondsToHoursMinutesAndSeconds(std::int64_t total) {
    TimeFields fields = SplitTotalSecondsToMinutesAndSeconds(total % SECONDS_IN_HOUR);
    fields.hours = total / SECONDS_IN_HOUR;
    return fields;
}

TimeFields SplitTotalSecondsToMinutesAndSeconds(std::int64_t total) {
    return {.minutes = total / SECONDS_IN_MINUTE, .seconds = total % SECONDS_IN_MINUTE};
}

TimeFields SplitToalSecondsToDaysHoursAndMinutes(std::int64_t total) {
    return WithoutSeconds(SplitToalSecondsToDaysHoursMinutesAndSeconds(total), total);
}

TimeFields SplitTotalSecondsToHoursAndMinutes(std::int64_t total) {
    // Without a day field the hours run past 23: 93784 gives 26 hours and 3 minutes.
    return WithoutSeconds(SplitTotalSecondsToHoursMinutesAndSeconds(total), total);
}

std::string FloatToText(int number, bool add0, std::string_view letter) {
    // Negative numbers are never padded: 5 becomes "05", but -5 stays "-5". The namespace is
    // spelled out because Format alone names the enum here.
    return Engine::Format(add0 && number >= 0 ? "{0:02}{1}" : "{0}{1}", number, letter);
}

float GetFractal(float value, bool floor) {
    // The remainder keeps the sign of the value, so -1.25 gives -0.25.
    const float fraction = std::fmod(value, 1.0f);
    return fraction == 0 && !floor ? 1 : fraction;
}

std::string SecondsToTime(float time, std::string_view seperator, Format format, bool add0, bool addLetters) {
    std::vector<std::string> pieces;
    for (const auto [number, letter] : ClockFields(time, format)) {
        // Each field after the first is padded whatever add0 says: 125 as M_S with ":" gives
        // "2:05", or "02:05" with add0.
        pieces.push_back(FloatToText(number, add0 || !pieces.empty(), addLetters ? letter : ""));
    }
    return pieces.empty() ? "??" : Join(pieces, seperator);
}

std::string SecondsToDisplayForm(std::int64_t timeInSeconds, std::string_view dayFormat, std::string_view hourFormat,
                                 std::string_view minuteFormat, std::string_view belowMinuteFormat) {
    std::string_view pattern = belowMinuteFormat;
    // The tests climb, so the last one that holds decides: 3600 takes the hour pattern. A negative
    // duration keeps the pattern for less than a minute.
    if (timeInSeconds >= SECONDS_IN_MINUTE) pattern = minuteFormat;
    if (timeInSeconds >= SECONDS_IN_HOUR) pattern = hourFormat;
    if (timeInSeconds >= SECONDS_IN_DAY) pattern = dayFormat;
    const auto [days, hours, minutes, seconds] = SplitToalSecondsToDaysHoursMinutesAndSeconds(timeInSeconds);
    return Engine::Format(pattern, seconds, minutes, hours, days);
}

}  // namespace Norvane::TimeUtils
