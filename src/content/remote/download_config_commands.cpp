/*
 * Downloads the configs and the minimum version, parses them and keeps copies through
 * CacheDataRemoteCommand. In both commands ProcessData decodes the answer, parses it, and calls
 * the base to write the copy only after that, so an unusable answer never replaces a good copy. A
 * cached text goes through the same parsing by way of ProcessCachedData. Configs end up in
 * GameData, the versions in members of their command.
 */
#include "content/remote/download_config_commands.h"

#include <cctype>

#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/deck_extensions_config.h"
#include "content/config/event_config.h"
#include "content/config/welcome_event_config.h"
#include "content/decks/game_data.h"
#include "content/remote/answer_bounds.h"
#include "content/remote/game_statics.h"
#include "engine/base/log.h"
#include "engine/storage/json.h"

namespace Brisko {
namespace {

// What sets one config apart from another: its cache file, its delay and the member of GameData
// that receives it.
template <class Config>
struct ConfigKind {
    const char* cacheFile;
    float startDelay;  // seconds
    std::shared_ptr<Config> GameData::*field;
};

template <class Config>
constexpr ConfigKind<Config> KindOf() {
    using namespace GameStatics;
    // The entry is picked by its type at compile time, so a config without one does not compile. A
    // new config needs an entry here and an instantiation further down.
    return std::get<ConfigKind<Config>>(std::tuple(
        ConfigKind<ContentItemsConfig>{CONTENT_ITMES_LIST_FILE_NAME, 0.1f, &GameData::contentItemsConfig},
        ConfigKind<EventConfig>{EVENT_CONFIG_LIST_FILE_NAME, 0.2f, &GameData::eventConfig},
        ConfigKind<CarouselConfig>{CAROUSEL_CONFIG_LIST_FILE_NAME, 0.3f, &GameData::carouselConfig},
        ConfigKind<WelcomeEventConfig>{WELCOME_EVENT_CONFIG_LIST_FILE_NAME, 0.3f, &GameData::welcomeEventConfig},
        ConfigKind<DeckExtensionsConfig>{DECK_EXTENSIONS_CONFIG_FILE_NAME, 0.1f, &GameData::deckExtensionsConfig}));
}

/// Whether the pattern `\w+.\w+.\w+` matches anywhere, as it does in a bare "2.4.0". A regular expression would take
/// cubic time over a hostile answer; any match holds one whose runs are as short as they can be.
bool LooksLikeVersion(std::string_view text) {
    const auto isWord = [text](std::size_t at) {
        return at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_');
    };
    // The pattern's dot stands for any character but a line break, so a joint may be a word
    // character itself, and "abcde" matches as well. Callers pass 1 or more, which keeps `at - 1`
    // in range.
    const auto isJoint = [&](std::size_t at) { return isWord(at - 1) && isWord(at + 1) && text[at] != '\n'; };
    bool afterJoint = false;  // the run of word characters that ends here follows a joint
    for (std::size_t at = 1; at < text.size(); ++at) {
        // The test precedes the update because `afterJoint` still describes the run that ends just
        // before `at`. In "2.4.0" the 4 at index 2 follows the joint at 1 and sets it, and the
        // joint at 3 then completes the match.
        if (afterJoint && isJoint(at)) return true;
        afterJoint = isWord(at) && (afterJoint || (at > 1 && isJoint(at - 1)));
    }
    return false;
}

}  // namespace

const std::string& DownloadJsonCommand::TakeAnswer() {
    // The text is kept in a member, so the returned reference holds until the next answer is
    // taken.
    jsonData = Http::PercentDecode(reply.Text());
    return jsonData;
}

template <class Config>
// The address is moved into the command below; the check reads that member of the base as unknown.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
DownloadConfigCommand<Config>::DownloadConfigCommand(std::string url, Ref<GameData> gameData)
    : DownloadJsonCommand(KindOf<Config>().cacheFile, usualRetryCount, usualRetryDelay), gameData(std::move(gameData)) {
    this->url = std::move(url);
    maxBodyBytes = AnswerBounds::config;
}

template <class Config>
void DownloadConfigCommand<Config>::Execute() {
    // The delayed call names the base, as a plain Execute would come back to this override and
    // wait again.
    Wait(KindOf<Config>().startDelay, Bind(this, [this] { CacheDataRemoteCommand::Execute(); }));
}

template <class Config>
void DownloadConfigCommand<Config>::ProcessData() {
    try {
        ProcessCachedData(TakeAnswer());
    } catch (const std::exception& error) {
        // An earlier run's config beats none at all, which would leave the menu empty. The copy stays as it was.
        if (!IsCached()) throw;
        Log::Error("The answer of {0} can't be used, so its copy serves: {1}", url, error.what());
        // This cannot go round forever. If the copy is unusable too, LoadCachedData deletes it
        // before downloading, so another bad answer finds IsCached false and is thrown on.
        return LoadCachedData();
    }
    CacheDataRemoteCommand::ProcessData();
}

template <class Config>
void DownloadConfigCommand<Config>::ProcessCachedData(const std::string& data) {
    // The assignment comes last, so an empty text or a failed parse leaves the former config in
    // GameData.
    if (Trim(data).empty()) throw Error(ErrorKind::Format, "The config is empty.");
    Culture::SetCurrent(Culture::Named("en-US"));
    *gameData.*KindOf<Config>().field = ParseConfig<Config>(data);
}

// The member templates are defined in this source file, so other code can link only to the kinds
// instantiated here.
template class DownloadConfigCommand<ContentItemsConfig>;
template class DownloadConfigCommand<EventConfig>;
template class DownloadConfigCommand<CarouselConfig>;
template class DownloadConfigCommand<WelcomeEventConfig>;
template class DownloadConfigCommand<DeckExtensionsConfig>;

DownloadMinVersionCommand::DownloadMinVersionCommand(int retryCount, int retryDelay)
    : DownloadJsonCommand(GameStatics::MIN_VERSION_FILE_NAME, retryCount, retryDelay) {
    url = GameStatics::MinVersionUrl();
    maxBodyBytes = AnswerBounds::versionFile;
}

void DownloadMinVersionCommand::ProcessData() {
    const std::string& text = TakeAnswer();
    // There are three outcomes: a usable answer is cached, one that merely contains something like
    // a version is asked for again, within the limit of StartOver, and anything else fails at
    // once.
    if (DeserializeData(text)) return CacheDataRemoteCommand::ProcessData();
    if (LooksLikeVersion(text)) return StartOver();
    Fail(ErrorReason::DataParsingError);
}

void DownloadMinVersionCommand::ProcessCachedData(const std::string& data) {
    // The exception tells LoadCachedData to delete the copy and download the text afresh.
    if (!DeserializeData(data)) throw Error(ErrorKind::Format, "It holds no version.");
}

bool DownloadMinVersionCommand::DeserializeData(const std::string& jsonString) {
    Json json;
    try {
        json = ParseJson(jsonString);
    } catch (const Error&) {
        return false;
    }
    // Neither member has been touched up to here, so a text without a version leaves the earlier
    // values standing.
    const Json* version = FindMember(json, "version");
    if (!version) return false;
    // A version that is no string is kept as its JSON text, so the number 3 becomes "3".
    minVersion = version->is_string() ? version->get<std::string>() : WriteJson(*version);
    const Json* policy = FindMember(json, "privacyPolicy");
    // The policy's version is optional: a missing one, or one that is no number, counts as 0 and
    // does not spoil the answer.
    gdprVersion = policy && policy->is_number() ? SaturateTo(policy->get<double>()) : 0;
    return true;
}

}  // namespace Brisko
