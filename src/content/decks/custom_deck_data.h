#pragma once

#include "content/decks/deck_data.h"
#include "engine/base/geometry.h"

namespace Brisko {

/// A card that the player wrote.
struct CustomCard {
    CustomCard() = default;
    explicit CustomCard(std::string value, bool isText = true) : text(isText ? std::move(value) : "") {}
    bool operator==(const CustomCard&) const = default;

    std::string text;
};

/// What the player made of a custom deck, as it is stored.
struct CustomDeckSerializedData {
    /// Takes the texts and the cover placement that the other has set, and appends its cards.
    void Merge(const CustomDeckSerializedData& other);
    /// Raises the flag of everything that is present, be it an empty text.
    void Prep();
    /// Drops a title that was never given.
    void Validate();

    std::optional<std::string> title;
    std::optional<bool> isCustomTitle;
    std::optional<std::string> description;
    bool isCustomDescription = false;
    std::vector<CustomCard> cards;
    bool hasCards = false;
    std::optional<std::string> customCoverPath;
    bool isCustomCover = false;
    Vec2 customCoverPosition;
    Vec3 customCoverRotation;  // degrees
    Vec3 customCoverScale{1};
};

/// A deck whose cards, title and cover are the player's own.
class CustomDeckData final : public DeckData {
public:
    explicit CustomDeckData(const std::shared_ptr<DeckConfig>& config);

    void Merge(const std::shared_ptr<DeckData>& other) override;
    /// That of the deck's folder, else the player's, else the default one.
    std::string GetTitle(Language language, const ILocalizationStrings& strings) const override;
    bool HasCardsLoaded(Language /*language*/) const override { return true; }

    std::string customTitle() const { return customDeckSerializedData.title.value_or(""); }
    /// The name it goes by: the player's title, else that of its folder in the language (or in English); empty for an
    /// empty slot, which shows the slot's own lettering instead.
    std::string Name(Language language) const;
    void SetCustomTitle(std::string value) { customDeckSerializedData.title = std::move(value); }
    std::string customDescription() const { return customDeckSerializedData.description.value_or(""); }
    void SetCustomDescription(std::string value) { customDeckSerializedData.description = std::move(value); }

    /// Call it after an edit, to have the deck saved.
    void NotifyChange() { onDataUpdated(*this); }

    Callback<CustomDeckData&> onDataUpdated;
    CustomDeckSerializedData customDeckSerializedData;
    bool hasAdditionalData = false;  // it has a deck folder too
};

}  // namespace Brisko
