#include "content/remote/download_deck_list_command.h"

#include "content/remote/answer_bounds.h"
#include "content/remote/deck_config_xml_deserializer.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"

namespace Brisko {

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
        deckConfigList->AddDecks(*decks);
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
