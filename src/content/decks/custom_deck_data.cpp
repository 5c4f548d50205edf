/*
 * Merges the stored part of one custom deck into another and picks the title to show. Texts and
 * cover placement replace the own ones only where the other side has set them, while cards add up;
 * Prep then brings the flags in line. A title can come from the player or from the deck's folder,
 * and the two title methods rank these sources in opposite order.
 */
#include "content/decks/custom_deck_data.h"

#include "content/remote/deck_config.h"
#include "engine/base/text.h"
#include "framework/collections/collection_extensions.h"

namespace Brisko {
namespace {

void TakeText(std::optional<std::string>& own, const std::optional<std::string>& other) {
    if (other && !other->empty()) own = other;
}

template <class Vector>
void TakeVector(Vector& own, Vector other, Vector unset) {
    // Compares squared distances, so the limit is 0.00001 apart: a position of (0.001, 0) gives
    // 1e-6 and is taken, (0.000001, 0) gives 1e-12 and is not.
    if (glm::dot(other - unset, other - unset) >= 1e-10f) own = other;
}

}  // namespace

void CustomDeckSerializedData::Merge(const CustomDeckSerializedData& other) {
    TakeText(title, other.title);
    TakeText(description, other.description);
    TakeText(customCoverPath, other.customCoverPath);
    CollectionExtensions::Extend(cards, other.cards);
    TakeVector(customCoverPosition, other.customCoverPosition, Vec2());
    TakeVector(customCoverRotation, other.customCoverRotation, Vec3());
    TakeVector(customCoverScale, other.customCoverScale, Vec3(1));
    Prep();
}

void CustomDeckSerializedData::Prep() {
    if (title) isCustomTitle = true;
    if (description) isCustomDescription = true;
    if (customCoverPath) isCustomCover = true;
    if (!cards.empty()) hasCards = true;
}

void CustomDeckSerializedData::Validate() {
    // A flag that was never set differs from true just as false does, so both drop the title.
    if (isCustomTitle != true) title.reset();
}

CustomDeckData::CustomDeckData(const std::shared_ptr<DeckConfig>& config)
    : DeckData(config), hasAdditionalData(!config->downloadContentsUrl.empty()) {
    isCustomDeck = true;
}

void CustomDeckData::Merge(const std::shared_ptr<DeckData>& other) {
    DeckData::Merge(other);
    const auto* custom = dynamic_cast<const CustomDeckData*>(other.get());
    // Merging a deck with itself would append its own cards once more.
    if (!custom || custom == this) return;
    hasAdditionalData = custom->hasAdditionalData;
    customDeckSerializedData.Merge(custom->customDeckSerializedData);
}

std::string CustomDeckData::Name(Language language) const {
    // Trim only decides: a title of blanks is passed over, any other is returned with its blanks.
    if (!Trim(customTitle()).empty()) return customTitle();
    for (const Language each : {language, Language::ENGLISH}) {
        const auto localized = GetLocalizedData(each);
        if (localized && !Trim(localized->title).empty()) return localized->title;
    }
    return "";
}

std::string CustomDeckData::GetTitle(Language language, const ILocalizationStrings& strings) const {
    std::string title = DeckData::GetTitle(language, strings);
    if (title.empty()) title = customTitle();
    return title.empty() ? strings.BYOTitle : title;
}

}  // namespace Brisko
