/*
 * Holds the catalogue of decks, limits its size and converts it to and from the JSON of its cached
 * copy. AddDecks expands and ranks a new list, then hands the chosen entries to Store, through
 * which Deserialize fills a list too. Writing and reading share one table of dates and one list of
 * the other fields, so the two cannot drift apart. BuildInDecksConfig stands apart and reads the
 * packaged list.
 */
#include "content/remote/deck_config.h"

#include <unordered_set>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace Brisko {
namespace {

constexpr std::string_view customDeckMark = "Deck.BuildYourOwn";
constexpr int customDeckSlots = 50;
constexpr const char* listKey = "serializedDeckData";

// The dates have a table of their own because they are stored as ticks and need converting both
// ways.
constexpr std::pair<const char*, DateTime DeckConfig::*> storedDates[] = {
    {"allowInstallingUntilDateSerialized", &DeckConfig::allowInstallingUntilDate},
    {"displayAfterDateSerialized", &DeckConfig::displayAfterDate},
    {"allowPlayingUntilDateSerialized", &DeckConfig::allowPlayingUntilDate},
    {"showNewCardsStickerBeginDateSerialized", &DeckConfig::showNewCardsStickerBeginDate},
};

// The members besides the dates, in file order. One list serves for writing and for reading.
template <class Deck>
void Fields(Deck& deck, auto visit) {
    // `Deck` is const when writing and mutable when reading. The keys are the stored format:
    // renaming one cuts the member off from the copies that players already have.
    visit("deckIdx", deck.deckIdx);
    visit("deckId", deck.deckId);
    visit("minimalAppVersion", deck.minimalAppVersion);
    visit("contentVersion", deck.contentVersion);
    visit("downloadContentsUrl", deck.downloadContentsUrl);
    visit("sectionId", deck.sectionId);
    visit("excludedFromFreeRoundAds", deck.excludedFromFreeRoundAds);
}

Json ToJson(const DeckConfig& deck) {
    Json json = Json::object();
    Fields(deck, [&](const char* key, const auto& field) { json[key] = field; });
    for (const auto& [key, date] : storedDates) json[key] = (deck.*date).Ticks();
    return json;
}

DeckConfig FromJson(const Json& json) {
    DeckConfig deck;
    Fields(deck, [&](const char* key, auto& field) { ReadMember(json, key, field); });
    for (const auto& [key, date] : storedDates) {
        std::int64_t ticks = 0;
        ReadMember(json, key, ticks);
        deck.*date = DateTime(ticks);
    }
    return deck;
}

// The result refers into `object`, so the caller must keep the parsed JSON in a variable for as
// long as it loops over the list.
const Json& RequireArray(const Json& object, std::string_view key) {
    const Json* array = FindMember(object, key);
    if (!array || !array->is_array()) throw Error(ErrorKind::Format, Format("There is no list '{0}'.", key));
    return *array;
}

}  // namespace

// This holds for the unnumbered entry and for its slots alike, such as "Deck.BuildYourOwn07".
bool DeckConfig::IsCustomDeck() const { return Contains(deckId, customDeckMark); }

std::vector<std::shared_ptr<DeckConfig>> DeckConfigList::AllDecks() const {
    std::vector<std::shared_ptr<DeckConfig>> all;
    for (const auto& [id, deck] : decks) all.push_back(deck);
    return all;
}

void DeckConfigList::AddDecks(const std::vector<DeckConfig>& newDecks,
                              const std::function<bool(const DeckConfig&)>& isThePlayers) {
    // The whole list first, a later entry of an id in the place of the earlier, so that what is cut off is chosen
    // from all of it: a list that names hundreds of decks before the real catalogue must not push the player's out.
    OrderedMap<std::string, DeckConfig> listed;
    std::unordered_set<std::string> slots;
    const auto list = [&listed](DeckConfig deck) {
        // The place is looked up before the move, which may empty the id.
        DeckConfig& place = listed[deck.deckId];
        place = std::move(deck);
    };
    for (const DeckConfig& deck : newDecks) {
        // An id that is numbered already ends differently and is listed as it stands. The bare
        // entry itself is not listed, only its slots 01 to 50.
        if (!deck.deckId.ends_with(customDeckMark)) {
            list(deck);
            continue;
        }
        for (int number = 1; number <= customDeckSlots; ++number) {
            DeckConfig slot = deck;
            slot.deckId += Format("{0:02}", number);
            slots.insert(slot.deckId);
            list(std::move(slot));
        }
    }

    std::unordered_set<std::string> taken;
    // The sizes are unsigned, and the minimum keeps the difference from wrapping round below zero.
    std::size_t room = maxDecks - std::min(maxDecks, decks.size());
    const auto take = [&](const DeckConfig& deck) {
        // The passes below overlap, so a deck that an earlier one took must not use up room again.
        if (taken.contains(deck.deckId)) return;
        // One that is here already keeps its place without taking more room.
        if (decks.find(deck.deckId) == decks.end()) {
            if (room == 0) return;
            --room;
        }
        taken.insert(deck.deckId);
    };
    // An id that is both held and listed is counted twice here. At worst the ranking then runs
    // without need, and the last pass still takes everything that fits.
    const bool fitsWhole = decks.size() + listed.size() <= maxDecks;
    // Say 200 decks are held, which leaves room for 56, and the list brings 10 decks of the
    // player's, 50 unused slots and 40 others, all new. The 10 get in, then 46 of the slots, and
    // none of the others.
    if (isThePlayers && !fitsWhole) {
        for (const auto& [id, deck] : listed) {
            if (isThePlayers(deck)) take(deck);
        }
    }
    for (const auto& [id, deck] : listed) {
        if (slots.contains(id)) take(deck);
    }
    for (const auto& [id, deck] : listed) take(deck);

    // Storing waits until the choice is complete, so that the decks go in by list order and not by
    // rank. Store cannot refuse one of these, since room was counted for each new id.
    for (auto& [id, deck] : listed) {
        if (taken.contains(id)) Store(std::move(deck));
    }
    // By now `decks` includes those taken, so adding the ones left out gives the full number. In
    // the example above that is 256 + 100 - 56 = 300.
    if (taken.size() == listed.size()) return;
    Log::Error("The deck list names {0} decks, more than the {1} that one list may install; the rest are left out.",
               decks.size() + listed.size() - taken.size(), maxDecks);
}

bool DeckConfigList::Store(DeckConfig deck) {
    // A full catalogue still accepts a new version of a deck it holds.
    if (decks.size() >= maxDecks && decks.find(deck.deckId) == decks.end()) return false;
    // A new object takes the old one's place in the map, so pointers handed out earlier keep the
    // former entry unchanged.
    auto stored = std::make_shared<DeckConfig>(std::move(deck));
    decks[stored->deckId] = stored;
    return true;
}

std::shared_ptr<DeckConfig> DeckConfigList::GetDeck(const std::string& deckId) const {
    const auto found = decks.find(deckId);
    return found == decks.end() ? nullptr : found->second;
}

std::shared_ptr<DeckConfig> DeckConfigList::GetDeckShortId(const std::string& shortId) const {
    for (const auto& [id, deck] : decks) {
        // In an id without a dot, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole id
        // is compared. When several ids share an ending, the first in order wins.
        if (std::string_view(id).substr(id.rfind('.') + 1) == shortId) return deck;
    }
    return nullptr;
}

std::string DeckConfigList::Serialize() const {
    Json entries = Json::array();
    for (const auto& [id, deck] : decks) entries.push_back(ToJson(*deck));
    return WriteJson({{listKey, entries}});
}

std::shared_ptr<DeckConfigList> DeckConfigList::Deserialize(std::string_view text) {
    const Json json = ParseJson(text);
    auto list = std::make_shared<DeckConfigList>();
    // The limit holds for a cached copy too: past `maxDecks`, entries with new ids are dropped.
    for (const Json& entry : RequireArray(json, listKey)) list->Store(FromJson(entry));
    return list;
}

std::optional<BuildInDecksConfig> BuildInDecksConfig::Load() {
    const auto path = Application::PackagedAssetsPath() / "BuildInDecksConfig.json";
    // A missing file is a normal case and stays out of the log, unlike one that can't be read.
    if (!std::filesystem::exists(path)) return std::nullopt;
    try {
        const Json json = ParseJson(ReadTextFile(path));
        BuildInDecksConfig config;
        for (const Json& entry : RequireArray(json, "DeckVersionList")) {
            DeckVersion& deck = config.DeckVersionList.emplace_back();
            ReadMember(entry, "DeckID", deck.DeckID);
            ReadMember(entry, "Version", deck.Version);
        }
        return config;
    } catch (const Error& error) {
        Log::Error("The list of packaged decks can't be read: {0}", error.Message());
        return std::nullopt;
    }
}

}  // namespace Brisko
