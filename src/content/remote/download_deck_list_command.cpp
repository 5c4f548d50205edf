#include "content/remote/download_deck_list_command.h"

#include <unordered_set>

#include "content/decks/content_version_list.h"
#include "content/decks/deck_data_loading_manager.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/format/stored_json.h"
#include "content/remote/answer_bounds.h"
#include "content/remote/deck_config_xml_deserializer.h"
#include "content/remote/game_statics.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko {
namespace {

/// The decks that the player has: those installed or shipped with the game, and the own decks written. A list that
/// names more decks than one may install keeps these first.
std::unordered_set<std::string> InstalledDecks() {
    std::unordered_set<std::string> installed;
    try {
        const auto path = Application::PersistentDataPath() / DeckDataLoadingManager::CONTENT_LIST_FILENAME;
        ContentVersionList versions;
        // Start-up reads the file too, and says there when it is damaged.
        if (DeckFolder::HasFile(path)) StoredJson::Read(ReadTextFile(path), versions);
        for (const ContentVersionData& version : versions.versionList) installed.insert(version.deckId);
    } catch (const std::exception&) {
    }
    if (const auto packaged = BuildInDecksConfig::Load()) {
        for (const DeckVersion& deck : packaged->DeckVersionList) installed.insert(deck.DeckID);
    }
    return installed;
}

/// Whether the player has the deck: installed or shipped with the game, or an own deck written. A list that names
/// more decks than one may install keeps these first. The files are read only when that is asked.
std::function<bool(const DeckConfig&)> ThePlayersDecks() {
    auto installed = std::make_shared<std::optional<std::unordered_set<std::string>>>();
    return [installed](const DeckConfig& deck) {
        if (!*installed) *installed = InstalledDecks();
        if ((*installed)->contains(deck.deckId)) return true;
        if (!deck.IsCustomDeck() || !IsPlainFileName(deck.deckId)) return false;
        return DeckFolder::HasFile(DeckFolder::Of(deck.deckId) += ".json");
    };
}

}  // namespace

DownloadDeckListCommand::DownloadDeckListCommand(bool useCustomDeckList, const std::string& customDeckListURL)
    : CacheDataRemoteCommand(GameStatics::DECK_LIST_FILE_NAME, usualRetryCount, usualRetryDelay) {
    url = useCustomDeckList ? customDeckListURL : GameStatics::DeckListUrl();
    maxBodyBytes = AnswerBounds::deckList;
}

void DownloadDeckListCommand::ProcessData() {
    deckConfigList = std::make_shared<DeckConfigList>();
    try {
        const auto decks = DeckConfigXMLDeserializer::DeserializeData(reply.body);
        if (!decks) throw Error(ErrorKind::Format, "It has no \"Decks\".");
        deckConfigList->AddDecks(*decks, ThePlayersDecks());
    } catch (const Error& error) {
        Log::Error("Error Parsing Deck configuration: " + error.Message());
        return Fail(ErrorReason::DataParsingError);
    }
    if (deckConfigList->AllDecks().empty()) {
        DeleteCachedData();
        return StartOver();
    }
    CacheDataRemoteCommand::ProcessData();
}

}  // namespace Brisko
