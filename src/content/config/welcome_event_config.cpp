/*
 * Picks the welcome event to show, passing over those whose cooldown is still running.
 */
#include "content/config/welcome_event_config.h"

namespace Brisko {

bool WelcomeEventConfigItem::IsOnCooldown() const {
    const DateTime now = DateTimeProvider::GetTimeNow();
    // The start is included and the end is not: shown until 12:00 with a cooldown until 18:00, it
    // is on cooldown at 12:00 but no longer at 18:00.
    return GetShowUntilDate() <= now && GetCooldownDate() > now;
}

WelcomeEventConfig::Item WelcomeEventConfig::GenerateDetails(const Entry& entry) {
    Item item = GenericConfig::GenerateDetails(entry);
    // Matters for copies; a plain static item already bears its entry's name.
    if (item) item->Name = entry->name;
    return item;
}

WelcomeEventConfig::Item WelcomeEventConfig::GetActiveItem() {
    // Alternates come right after their entry and are tried even when that entry yields no item.
    for (const Entry& entry : WithAlternates(EntriesOf({}))) {
        Item item = GenerateDetails(entry);
        if (item && item->Active && item->IsTimeValid() && !item->IsOnCooldown()) return item;
    }
    return {};
}

}  // namespace Brisko
