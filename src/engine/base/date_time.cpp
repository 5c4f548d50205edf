#include "engine/base/date_time.h"

#include <chrono>
#include <ctime>
#include <regex>

#include "engine/base/error.h"
#include "engine/base/numeric.h"
#include "engine/base/text.h"
#include "engine/base/time.h"

namespace Engine {
namespace {

constexpr std::chrono::sys_days firstDay = std::chrono::year(1) / 1 / 1;
constexpr std::size_t fractionDigits = 7;
constexpr std::size_t longestText = 64;  // also keeps the recursive pattern matcher's stack small

TimeSpan Scaled(double count, std::int64_t ticksEach) {
    return {SaturateTo<std::int64_t>(std::round(count * static_cast<double>(ticksEach)))};
}

std::chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return firstDay + std::chrono::days(ticks / TimeSpan::ticksPerDay);
}

std::optional<std::int64_t> ClockTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    return hour * TimeSpan::ticksPerHour + minute * TimeSpan::ticksPerMinute + second * TimeSpan::ticksPerSecond;
}

std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    const auto clock = ClockTicks(hour, minute, second);
    if (!date.ok() || !clock) return {};
    return (std::chrono::sys_days(date) - firstDay).count() * TimeSpan::ticksPerDay + *clock;
}

int Number(const std::ssub_match& digits) { return digits.matched ? std::stoi(digits.str()) : 0; }

std::int64_t FractionTicks(const std::ssub_match& digits) {
    std::string padded = digits.str();
    padded.resize(fractionDigits, '0');
    return std::stoi(padded);
}

TimeSpan UtcOffsetAt(DateTime utc) {
    const std::time_t seconds = (utc - DateTime::UnixEpoch()).ticks / TimeSpan::ticksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_gmtoff * TimeSpan::ticksPerSecond};
}

std::string FormatField(DateTime time, char field, std::size_t width, const Culture& culture) {
    const auto padded = [width](int number) { return Format("{0:0{1}}", number, width); };
    switch (field) {
        case 'y': return padded(width <= 2 ? time.Year() % 100 : time.Year());
        case 'M': return width <= 2 ? padded(time.Month()) : culture.MonthName(time.Month(), width == 3);
        case 'd': return padded(time.Day());
        case 'H': return padded(time.Hour());
        case 'h': return padded((time.Hour() + 11) % 12 + 1);
        case 'm': return padded(time.Minute());
        case 's': return padded(time.Second());
        case 'f': return Format("{0:07}", time.Ticks() % TimeSpan::ticksPerSecond).substr(0, width);
        case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, width);
        default: return std::string(width, field);  // NOLINT(modernize-return-braced-init-list)
    }
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return Scaled(seconds, ticksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Scaled(minutes, ticksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return Scaled(hours, ticksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return Scaled(days, ticksPerDay); }

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    static const std::regex pattern(R"((-)?(?:(\d{1,7})|(?:(\d{1,7})[.])?(\d\d?):(\d\d?)(?::(\d\d?)(?:\.(\d+))?)?))");
    const std::string trimmed = Trim(text);
    std::smatch match;
    if (trimmed.size() > longestText || !std::regex_match(trimmed, match, pattern)) return {};
    enum Group { minusPart = 1, daysAlonePart, daysPart, hoursPart, minutesPart, secondsPart, fractionPart };
    const auto clock = ClockTicks(Number(match[hoursPart]), Number(match[minutesPart]), Number(match[secondsPart]));
    if (!clock) return {};
    const std::int64_t days = Number(match[daysAlonePart]) + Number(match[daysPart]);
    const std::int64_t ticks = days * ticksPerDay + *clock + FractionTicks(match[fractionPart]);
    return TimeSpan{match[minusPart].matched ? -ticks : ticks};
}

std::string TimeSpan::ToString() const {
    const TimeSpan length = ticks < 0 ? TimeSpan() - *this : *this;
    const std::int64_t fraction = length.ticks % ticksPerSecond;
    return Format("{0}{1}{2:02}:{3:02}:{4:02}{5}", ticks < 0 ? "-" : "",
                  length.Days() ? Format("{0}.", length.Days()) : "", length.Hours(), length.Minutes(),
                  length.Seconds(), fraction ? Format(".{0:07}", fraction) : "");
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    return {__builtin_add_overflow(ticks, other.ticks, &sum) ? (ticks < 0 ? INT64_MIN : INT64_MAX) : sum};
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    return {__builtin_sub_overflow(ticks, other.ticks, &difference) ? (ticks < 0 ? INT64_MIN : INT64_MAX) : difference};
}

DateTime::DateTime(std::int64_t ticks) : ticks(ticks) {
    if (ticks < 0 || ticks > maxTicks) throw Error::ArgumentOutOfRange("ticks", "There is no such date.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : DateTime(TicksOf(year, month, day, hour, minute, second).value_or(-1)) {}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::UtcNow() {
    if (const auto simulated = Time::SimulatedUtcNow()) return *simulated;
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::ticksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpoch() + TimeSpan{std::chrono::duration_cast<TickDuration>(sinceEpoch).count()};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    static const std::regex pattern(R"((\d{1,4})[-/](\d\d?)[-/](\d{1,4}))"
                                    R"((?:[T ] *(\d\d?):(\d\d)(?::(\d\d)(?:\.(\d+))?)? *(?:([AP])M)?)?)"
                                    R"( *(Z|([-+])(\d\d):?(\d\d)?)?)",
                                    std::regex::icase);
    const std::string trimmed = Trim(text);
    std::smatch match;
    if (trimmed.size() > longestText || !std::regex_match(trimmed, match, pattern)) return {};

    // The date reads year, month, day or, American, month, day, year.
    enum Group {
        firstPart = 1,
        secondPart,
        thirdPart,
        hourPart,
        minutePart,
        secondsPart,
        fractionPart,
        meridiemPart,
        zonePart,
        zoneSignPart,
        zoneHoursPart,
        zoneMinutesPart
    };
    constexpr int yearDigits = 4;
    constexpr int hoursOnClockFace = 12;
    const bool yearFirst = match[firstPart].length() == yearDigits;
    if (!yearFirst && match[thirdPart].length() != yearDigits) return {};
    const auto part = [&](int iso, int american) { return Number(match[yearFirst ? iso : american]); };
    int hour = Number(match[hourPart]);
    if (match[meridiemPart].matched && hour <= hoursOnClockFace)
        hour = hour % hoursOnClockFace + (EqualsIgnoreCase(match[meridiemPart].str(), "P") ? hoursOnClockFace : 0);
    const auto ticks = TicksOf(part(firstPart, thirdPart), part(secondPart, firstPart), part(thirdPart, secondPart),
                               hour, Number(match[minutePart]), Number(match[secondsPart]));
    if (!ticks) return {};

    const DateTime time(*ticks + FractionTicks(match[fractionPart]));
    if (!match[zonePart].matched) return time;
    const int zoneMinutes = Number(match[zoneHoursPart]) * 60 + Number(match[zoneMinutesPart]);
    const int offsetMinutes = zoneMinutes * (match[zoneSignPart] == "-" ? -1 : 1);
    return (time - TimeSpan::FromMinutes(offsetMinutes)).ToLocalTime();
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks).day())); }

DateTime DateTime::ToLocalTime() const { return *this + UtcOffsetAt(*this); }

DateTime DateTime::ToUniversalTime() const { return *this - UtcOffsetAt(*this - UtcOffsetAt(*this)); }

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    std::string text;
    while (!format.empty()) {
        std::size_t length = std::min(format.find_first_not_of(format.front()), format.size());
        if (format.front() == '\'') {
            const std::size_t close = std::min(format.find('\'', 1), format.size());
            text += format.substr(1, close - 1);
            length = std::min(close + 1, format.size());
        } else {
            text += FormatField(*this, format.front(), length, culture);
        }
        format.remove_prefix(length);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime(Clamp((TimeSpan{ticks} + span).ticks, 0, maxTicks));
}

}  // namespace Engine
