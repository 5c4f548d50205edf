#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/setting.h"
#include "product/ab_resources.h"

namespace Brisko {

/// The switches that the marketing service sets for each player.
struct SwrveTestConfigs {
    bool isUsingBigDecks = false;
};

/// The addresses of the content host, the names of its cached files, and a few flags of the whole game.
namespace GameStatics {

/// The content host: an https:// address, or by default the tree inside the packaged assets.
extern const Setting<std::string> contentSetting;
extern const Setting<std::string> storePageSetting;
extern const Setting<std::string> termsOfUseSetting;

inline constexpr const char* SERVER = "/appstore/android/";
inline constexpr const char* DECK_DOMAIN = "com.nq.Dovia.Brisko.Decks.plist";

inline constexpr const char* DECK_LIST_FILE_NAME = "deckList.json";
inline constexpr const char* MIN_VERSION_FILE_NAME = "version.txt";
inline constexpr const char* CONTENT_ITMES_LIST_FILE_NAME = "contentItemsList.json";
inline constexpr const char* EVENT_CONFIG_LIST_FILE_NAME = "eventsList.json";
inline constexpr const char* CAROUSEL_CONFIG_LIST_FILE_NAME = "carouselList.json";
inline constexpr const char* WELCOME_EVENT_CONFIG_LIST_FILE_NAME = "welcomeEventList.json";
inline constexpr const char* DECK_EXTENSIONS_CONFIG_FILE_NAME = "deck-extensions.json";
inline constexpr const char* ENCRYPTION_PREFIX = "encrypted_";

inline constexpr const char* PROGRESS_GAME_DEFAULT_DECK_SHORT_ID = "Trending";
inline constexpr int daysAfterWhichItemIsNoLongerNew = 14;
inline constexpr int EXPECTED_LIVE_SHARE_PROTOCOL_VERSION = 1;
inline constexpr int LIVE_SHARE_FTUE_REPEATS = 3;
inline constexpr int LIVE_SHARE_FTUE_REAPPEAR_INTERVAL = 7;  // days

/// What start-up and the menu decide for the rest of the run.
struct RunState {
    bool lowMemoryMode = false;
    bool clearMemoryOnGameplay = false;
    bool LiveShareServiceIsActive = false;
    bool LiveShareFTUEisActive = false;
    /// Without it every A/B lookup gives its default.
    Ref<IAbResources> swrveManager;
    std::optional<SwrveTestConfigs> swrveTestConfigs;
};
RunState& Current();

/// Without a closing slash.
std::string Host();
std::string DeckListUrl();
std::string MinVersionUrl();
/// Folders; each ends in a slash.
std::string AssetsHashesUrl();
std::string ContentItemsAssetsUrl();
std::string EventAssetsUrl();
std::string CarouselAssetsUrl();
std::string WelcomeEventAssetsUrl();
std::string DeckExtensionsAssetsUrl();
std::string PromoPopupAssetsUrl();

/// The address of a config, whose file the A/B resource named `config` may choose. The choice is remembered for runs
/// in which the marketing service has no answer.
std::string ComposeUrl(const std::string& config, const std::string& defaultConfig, const std::string& assetsUrl);
std::string GetContentItemsConfigUrl();
std::string GetEventConfigUrl();
std::string GetCarouselConfigUrl();
std::string GetWelcomeEventConfigUrl();
std::string GetDeckExtensionsConfigUrl();

/// An asset's address, cut at the folder of its category.
struct AssetAddress {
    std::string category;
    std::string cacheName;
};
std::optional<AssetAddress> SplitAssetAddress(const std::string& url);
/// For an address outside the known folders these log an error and give "".
std::string GetAssetCategoryName(const std::string& url);
std::string GetAssetCacheName(const std::string& url);
std::vector<std::string> GetAllAssetsCategoryNames();

/// Fixed by the first call of a run.
const SwrveTestConfigs& GetSwrveTestConfigs();

}  // namespace GameStatics
}  // namespace Brisko
