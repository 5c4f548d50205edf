/*
 * Turns the served property list into DeckConfig entries. DeserializeData unwraps the root and its
 * "Decks" list, ReadDeck converts the texts of an entry into typed members, and CanNameDeckFolder
 * decides whether the entry is kept. Faults weigh differently: a number, date or container that
 * can't be read throws and so rejects the whole list, while an unusable id costs just its own
 * entry.
 */
#include "content/remote/deck_config_xml_deserializer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/property_list.h"

namespace Brisko::DeckConfigXMLDeserializer {
namespace {

// Unwraps a parse result, or throws a format error that quotes `text`, the source of the failed
// parse.
template <class T>
T Require(std::optional<T> parsed, const std::string& text, std::string_view kind) {
    if (!parsed) throw Error(ErrorKind::Format, Format("'{0}' is not {1}.", text, kind));
    return *parsed;
}

template <class T>
std::shared_ptr<T> RequireContainer(const Value& value) {
    return Require(value.TryAs<std::shared_ptr<T>>(), value.ToString(), "the kind of value expected there");
}

// The fallback stands in for a missing key only; a value that is there has to convert to `T`.
template <class T = std::string>
T Field(const ValueMap& entry, const char* key, T fallback = {}) {
    const auto found = entry.find(key);
    return found == entry.end() ? fallback : found->second.As<T>();
}

/// A deck's id names its folder, which lies among the game's other files and is deleted whole when the deck is renewed.
/// It is also a key of the stored files, which hold UTF-8: an id that is none would come back from them as another.
bool CanNameDeckFolder(const std::string& id) {
    // The game's own folders and files beside the decks; a hidden name is kept for the game's working folders.
    constexpr std::string_view takenNames[] = {"assets",  "Captures", "downloads", "hashes",
                                               "reports", "Shared",   "versions"};
    constexpr std::string_view takenEndings[] = {".jpg", ".json", ".jsonl", ".png", ".txt"};
    // Taken names are compared whole and endings at the end: "Shared" is refused and "Shared2"
    // passes here, while "cards.json" fails by its ending. The trip through UTF-32 and back finds
    // ids that are not valid UTF-8, as they come out changed.
    return IsPlainFileName(id) && !id.starts_with('.') && ToUtf8(ToUtf32(id)) == id &&
           std::ranges::count(takenNames, id) == 0 &&
           std::ranges::none_of(takenEndings, [&id](std::string_view ending) { return id.ends_with(ending); });
}

DeckConfig ReadDeck(const ValueMap& entry, int position) {
    DeckConfig deck(position);
    // The version arrives as text. A missing one reads as 0, but a text that is no number throws.
    const auto version = Field<std::string>(entry, "ContentVersion", "0");
    deck.contentVersion = Require(Culture::Invariant().ParseInt(version), version, "a number");
    deck.deckId = Field(entry, "DeckIdentifier");
    // A missing date gives an empty text, which leaves the member at its default, "not set".
    SetDateTime(deck.displayAfterDate, Field(entry, "DisplayAfterDate"));
    deck.minimalAppVersion = Field(entry, "MinimalAppVersion");
    SetDateTime(deck.allowInstallingUntilDate, Field(entry, "AllowInstallingUntilDate"));
    SetDateTime(deck.allowPlayingUntilDate, Field(entry, "AllowPlayingUntilDate"));
    deck.downloadContentsUrl = Field(entry, "DownloadContentsURL");
    SetDateTime(deck.showNewCardsStickerBeginDate, Field(entry, "ShowNewCardsStickerBeginDate"));
    deck.sectionId = ParseSectionId(Field(entry, "SectionID"));
    deck.excludedFromFreeRoundAds = Field<bool>(entry, "ExcludedFromFreeRoundAds");
    return deck;
}

}  // namespace

std::optional<std::vector<DeckConfig>> DeserializeData(ByteView data) {
    const auto root = RequireContainer<ValueMap>(ParsePropertyList(data));
    // A list without "Decks" gives nothing, which a caller can tell from a catalogue that is there
    // but empty.
    if (!root->contains("Decks")) return std::nullopt;

    const auto entries = RequireContainer<ValueList>(root->at("Decks"));
    std::vector<DeckConfig> decks;
    int position = 0;
    for (const Value& entry : *entries) {
        // The position counts skipped entries too, because live share names decks by it. If the
        // first of three entries is skipped, the others still have the indexes 1 and 2.
        DeckConfig deck = ReadDeck(*RequireContainer<ValueMap>(entry), position++);
        if (CanNameDeckFolder(deck.deckId)) {
            decks.push_back(std::move(deck));
        } else {
            Log::Error("Skipping entry {0} of the deck list: '{1}' is no usable id.", deck.deckIdx, deck.deckId);
        }
    }
    return decks;
}

SectionIds ParseSectionId(std::string_view text) {
    using enum SectionIds;
    constexpr std::pair<std::string_view, SectionIds> sections[] = {
        {"new-decks", NewDecks},   {"limited-decks", LimitedDecks},
        {"free-decks", FreeDecks}, {"best-sellers", BestSellers},
        {"quillmoor", Quillmoor},  {"bundles-bonanza", BundleBonanza},
        {"ironvale", Ironvale},    {"hidden", Hidden},
    };
    for (const auto& [name, section] : sections) {
        if (name == text) return section;
    }
    // An unknown or missing section is no error, unlike a bad date, so a section name that this
    // game doesn't know does not cost the whole list.
    return None;
}

void SetDateTime(DateTime& destination, const std::string& source) {
    if (!source.empty()) destination = Require(DateTime::Parse(source), source, "a date");
}

}  // namespace Brisko::DeckConfigXMLDeserializer
