/*
 * Copies the values of a deck's property lists into its data records. The deck settings and the
 * title and description go through ReadLeniently, which pairs keys with fields and keeps what it
 * has read when an error ends it. The cards are read strictly: an error there reaches the caller.
 * Both ways start at ReadDictionary, which accepts just a file whose top level is a dictionary.
 */
#include "content/decks/format/deck_property_lists.h"

#include "engine/storage/files.h"
#include "engine/storage/property_list.h"

namespace Brisko {
namespace {

// Serves for the top level of a file and for nested text attributes. The error it throws is of the
// type that ReadLeniently catches.
std::shared_ptr<ValueMap> AsDictionary(const Value& value) {
    if (!value.AsMap()) throw Error(ErrorKind::Format, "A dictionary was expected.");
    return value.AsMap();
}

std::shared_ptr<ValueMap> ReadDictionary(const std::filesystem::path& path) {
    return AsDictionary(ParsePropertyList(ReadFile(path)));
}

// The type of the field picks the overload. As each takes a non-const reference, a field of
// another type does not compile instead of being converted silently. The value is converted before
// the assignment, so a failed conversion leaves the field as it was.
void Assign(std::string& field, const Value& value) { field = value.As<std::string>(); }
void Assign(bool& field, const Value& value) { field = value.As<bool>(); }
// The file's integers have 64 bits, and 3000000000 is already beyond an int, so the value goes
// through SaturateTo instead of a plain narrowing cast.
void Assign(int& field, const Value& value) { field = SaturateTo(static_cast<double>(value.As<std::int64_t>())); }
void Assign(ColorWrapper& field, const Value& value) { field = ParseDeckColor(value.As<std::string>()); }
void Assign(std::optional<ColorSetData>& field, const Value& value) { field = ColorSetData(*AsDictionary(value)); }

/// Gives `readKeys` a function that copies one key of the file into one field.
void ReadLeniently(const std::filesystem::path& path, const auto& readKeys) {
    try {
        const auto dictionary = ReadDictionary(path);
        readKeys([&](const char* key, auto& field) {
            // A key that is absent leaves its field alone, so a second file read into the same
            // record overrides just the keys it brings.
            if (dictionary->contains(key)) Assign(field, dictionary->at(key));
        });
    } catch (const Error&) {
        // These files are optional, and a deck with some of its values is better than none.
    }
}

}  // namespace

// The order of the calls decides what a partly readable file yields. If the value of
// "CardColorPass" can't be converted, the normal and correct card colors are already set, while
// the pass color and all fields listed after it keep their earlier values.
void DeckCommonDataXMLDeserializer::Deserialize(const std::filesystem::path& filePath, DeckData& deckData) {
    ReadLeniently(filePath, [&](const auto& read) {
        read("DeckTextColor", deckData.deckTextColor);
        read("CustomRoundLength", deckData.customRoundLength);
        read("PlayInOrder", deckData.playInOrder);
        read("DeckGridPerspectiveTopTintColor", deckData.deckGridPerspectiveTopTintColor);
        read("DeckGridPerspectiveBottomTintColor", deckData.deckGridPerspectiveBottomTintColor);
        read("CardColorNormal", deckData.cardColorNormal);
        read("CardColorCorrect", deckData.cardColorCorrect);
        read("CardColorPass", deckData.cardColorPass);
        read("CardColorTimeIsUp", deckData.cardColorTimeIsUp);
        read("ScoreCardWordLabelTextColorCorrect", deckData.scoreCardWordLabelTextColorCorrect);
        read("ScoreCardWordLabelTextColorPass", deckData.scoreCardWordLabelTextColorPass);
        read("ScoreCardBackgroundColor", deckData.scoreCardBackgroundColor);
        read("ScoreCardAssetTintColor", deckData.scoreCardAssetTintColor);
        read("ScoreCardHeaderTintColor", deckData.scoreCardHeaderTintColor);
        read("DescriptionTopMarginPhone", deckData.descriptionTopMarginPhone);
        read("DescriptionTopMarginPad", deckData.descriptionTopMarginPad);
        read("PromotionURL", deckData.promotionURL);
        read("CardCopyFontName", deckData.cardCopyFontName);
        read("CardCopyFontFileName", deckData.cardCopyFontFileName);
        read("CardCopyFontSizePhone", deckData.cardCopyFontSizePhone);
        read("CardCopyFontSizePad", deckData.cardCopyFontSizePad);
        read("DescriptionCopyFontName", deckData.descriptionCopyFontName);
        read("DescriptionCopyFontFileName", deckData.descriptionCopyFontFileName);
        read("DescriptionCopyFontSizePhone", deckData.descriptionCopyFontSizePhone);
        read("DescriptionCopyFontSizePad", deckData.descriptionCopyFontSizePad);
        read("ScoreCardWordLabelTextAttributesCorrect", deckData.scoreCardWordLabelTextAttributesCorrect);
        read("CardTextAttributes", deckData.cardTextAttributes);
        read("DescriptionTextAttributes", deckData.descriptionTextAttributes);
    });
}

// A bad title also ends the reading before the description, whereas a missing title does not.
void DeckLocalizedDataXMLDeserializer::DeserializeDeckData(const std::filesystem::path& filePath,
                                                           LocalizedDeckData& data) {
    ReadLeniently(filePath, [&](const auto& read) {
        read("DeckTitle", data.title);
        read("DeckDescription", data.deckDescription);
    });
}

void DeckLocalizedDataXMLDeserializer::DeserializeCardsData(const std::filesystem::path& filePath,
                                                            LocalizedDeckData& data) {
    // The whole file is parsed before the first card is appended, so a file that can't be parsed
    // leaves `data.cards` unchanged. Cards already in the list stay, and the new ones follow them.
    const auto cards = ReadDictionary(filePath);
    for (const auto& [id, word] : *cards)
        data.cards.push_back(std::make_shared<CardTextData>(id.ToString(), word.ToString()));
}

}  // namespace Brisko
