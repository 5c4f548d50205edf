/*
 * Reads the keys that a carousel card adds to a common config item, and gathers the currently
 * valid alternates of entries whose name contains a given text, in entry order.
 */
#include "content/config/carousel_config.h"

namespace Brisko {
namespace {

CarouselContentType ParseContentType(const std::string& text) {
    if (text == "deck") return CarouselContentType::DECK;
    if (text == "special-event") return CarouselContentType::SPECIAL_EVENT;
    if (text == "brisko-app-url") return CarouselContentType::APP_URL;
    Log::Info("unknown carousel content type: \"{0}\"", text);
    return CarouselContentType::UNKNOWN;
}

}  // namespace

void CarouselConfigItem::ReadOwnKeys(const ConfigNode& node) {
    node.Read("content-id", ContentID);
    // A missing key keeps the earlier type, DECK at first, while a null one reads as empty text
    // and becomes UNKNOWN.
    if (std::string text; node.Read("content-type", text)) ContentType = ParseContentType(text);
}

std::queue<CarouselConfig::Item> CarouselConfig::GetItemAlternateList(const std::string& name) {
    std::queue<Item> alternates;
    for (const Entry& entry : EntriesOf({})) {
        if (!Contains(entry->name, name)) continue;
        for (Item& item : GetValidAlternates(entry, DateTimeProvider::GetTimeNow())) alternates.push(std::move(item));
    }
    return alternates;
}

}  // namespace Brisko
