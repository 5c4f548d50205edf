/*
 * Fills the shared part of a config item from its node, decides whether the item is valid at a
 * given time, and builds copies by replaying nodes. Read keeps the node as the definition;
 * BecomeCopy reads the source's definition, then applies the amendments in order. Seen and
 * cooldown dates live in the local data under the item's name, so a copy shares them with its
 * source.
 */
#include "content/config/config_item.h"

#include <algorithm>

#include "framework/data/date_time_provider.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"

namespace Brisko {
namespace {

Ref<BriskoLocalData> LocalData() { return ComponentsProvider::Shared()->Get<BriskoLocalData>(); }

/// Documents write a date in year 1 for "none".
bool Counts(DateTime date) { return date.Year() > 1; }

}  // namespace

void ConfigItemBase::Read(const ConfigNode& node) {
    definition = node;
    ReadOverridableKeys(node);
    ReadFixedKeys(node);
}

void ConfigItemBase::BecomeCopy(const ConfigItemBase& source, const ConfigItemBase* overrides) {
    Name = source.Name;
    validFlag = source.validFlag;
    Read(source.definition);
    amendments = source.amendments;
    // The overrides go last and so win over amendments that the source, itself perhaps a copy,
    // already carried. Only overridable keys are replayed, which leaves the fixed keys as the
    // source's definition gave them.
    if (overrides) amendments.push_back(overrides->definition);
    for (const ConfigNode& amendment : amendments) ReadOverridableKeys(amendment);
}

void ConfigItemBase::ReadOverridableKeys(const ConfigNode& node) {
    node.Read("inactive-on-first-app-launch", InactiveOnFirstAppLaunch);
    node.Read("active", Active);
    node.Read("start-date", StartDate);
    // A null end date means no end and becomes the maximum; a missing key leaves EndDate alone.
    if (std::optional<DateTime> end; node.Read("end-date", end)) EndDate = end.value_or(DateTime::Max());
    node.Read("#COPY_ITEM", CopyItem);
    node.Read("countdown-timer", CountdownTimer);
    node.Read("daily-start-time", DailyStartTime);
    node.Read("daily-end-time", DailyEndTime);
    node.Read("ignore-during", IgnoreDuring);
    node.Read("time-limit", TimeLimit);
    node.Read("appearance-sound-effect", AppearanceSoundEffectURL);
    node.Read("background-image", BackgroundImageURL);
    node.Read("countdown-card-desc-view", CountdownCardDescViewURL);
    node.Read("countdown-card-grid", CountdownCardGridURL);
    node.Read("decks-grid-custom-section-background", DecksGridCustomSectionBackgroundURL);
    ReadOwnKeys(node);
}

bool ConfigItemBase::IsValid(DateTime now) const {
    if (validFlag) return *validFlag;
    // The launch state is looked up only for items that are inactive on first launch.
    return IsActive(InactiveOnFirstAppLaunch && LocalData()->IsFirstLaunch()) && IsTimeValid(now);
}

bool ConfigItemBase::IsTimeValid(DateTime time) const {
    if ((Counts(StartDate) && StartDate > time) || (Counts(EndDate) && EndDate < time)) return false;
    if (IsIgnoreDuring(time)) return false;
    if (!DailyStartTime && !DailyEndTime) return true;

    // A missing bound counts as midnight. A start of 20:00 alone gives an end of 00:00, so the
    // window spans midnight and runs to the end of the day. From 22:00 to 02:00, 23:00 and 01:00
    // pass and 12:00 does not.
    const TimeSpan start = DailyStartTime.value_or(TimeSpan());
    const TimeSpan end = DailyEndTime.value_or(TimeSpan());
    const TimeSpan clock = time.TimeOfDay();
    const bool spansMidnight = start > end;
    return spansMidnight ? clock > start || clock < end : start <= clock && clock <= end;
}

bool ConfigItemBase::IsTimeValid() const { return IsTimeValid(DateTimeProvider::GetTimeNow()); }

bool ConfigItemBase::IsIgnoreDuring(DateTime time) const {
    return std::ranges::any_of(IgnoreDuring,
                               [&](const auto& period) { return period.StartDate < time && time < period.EndDate; });
}

bool ConfigItemBase::IsOutdated(DateTime time) const { return Counts(EndDate) && EndDate < time; }

DateTime ConfigItemBase::GetShowUntilDate() const {
    // Seen at 10:00 with a duration of 3600, the limit gives 11:00, but an end date of 10:30 on
    // that day wins.
    return TimeLimit ? std::min(EndDate, GetSeenDate() + TimeSpan::FromSeconds(TimeLimit->Duration)) : EndDate;
}

void ConfigItemBase::SetSeenDate() const { LocalData()->SetEventSeen(Name); }
DateTime ConfigItemBase::GetSeenDate() const { return LocalData()->GetEventSeen(Name); }

void ConfigItemBase::SetCooldownDate(DateTime cooldownEndDate) const {
    LocalData()->SetEventCooldownEndDate(Name, cooldownEndDate);
}

DateTime ConfigItemBase::GetCooldownDate() const { return LocalData()->GetEventCooldownEndDate(Name); }

}  // namespace Brisko
