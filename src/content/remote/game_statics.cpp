/*
 * Builds the content host's addresses from one setting and cuts asset addresses back into a
 * category and a cache name. The folder functions call Host() anew each time, so building and
 * cutting follow the same setting. Config addresses pass through ComposeUrl, which joins the A/B
 * service, the stored preferences and a default. The service and the switches read from it sit in
 * the state that Current() returns.
 */
#include "content/remote/game_statics.h"

#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/storage/preferences.h"

namespace Brisko::GameStatics {

const Setting<std::string> contentSetting("content", "packaged://content");
const Setting<std::string> storePageSetting("links.store", "https://brisko.example/get");
const Setting<std::string> termsOfUseSetting("links.terms", "https://brisko.example/terms");

namespace {

std::string PlatformFolder(const std::string& name) { return Host() + "/" + name + SERVER; }

// With no service set, the fallback comes back unchanged.
std::string GetResource(const std::string& resource, const std::string& attribute, const std::string& fallback) {
    const auto& service = Current().swrveManager;
    return service ? service->GetResource(resource, attribute, fallback) : fallback;
}

}  // namespace

RunState& Current() { return RunLocal<RunState>(); }

std::string Host() {
    std::string host = contentSetting.Get();
    // The paths added to the host begin with their own slash. Only one closing slash is cut.
    if (host.ends_with('/')) host.pop_back();
    return host;
}

std::string DeckListUrl() { return Host() + "/brisko/" + DECK_DOMAIN; }
std::string MinVersionUrl() { return PlatformFolder("brisko-version") + "version.txt"; }
std::string AssetsHashesUrl() { return PlatformFolder("brisko-hashes"); }
std::string ContentItemsAssetsUrl() { return PlatformFolder("brisko-content-items"); }
std::string EventAssetsUrl() { return PlatformFolder("brisko-special-events"); }
std::string CarouselAssetsUrl() { return PlatformFolder("brisko-weekly-specials"); }
std::string WelcomeEventAssetsUrl() { return PlatformFolder("brisko-welcome-offers"); }
std::string DeckExtensionsAssetsUrl() { return PlatformFolder("brisko-deck-extensions"); }
std::string PromoPopupAssetsUrl() { return Host() + "/brisko-swrve-assets/"; }

// The stored name is handed over as the fallback, so the service's answer wins, then the last name
// used, then the default. Whatever was chosen is stored, even the default; a default changed later
// therefore doesn't replace a name already stored.
std::string ComposeUrl(const std::string& config, const std::string& defaultConfig, const std::string& assetsUrl) {
    const std::string file = GetResource(config, "config_name", Preferences::GetString(config, defaultConfig));
    Preferences::SetString(config, file);
    return assetsUrl + file;
}

std::string GetContentItemsConfigUrl() {
    return ComposeUrl("content_item_config", "index-4.json", ContentItemsAssetsUrl());
}

std::string GetEventConfigUrl() { return ComposeUrl("event_config", "index-2.json", EventAssetsUrl()); }

std::string GetCarouselConfigUrl() { return ComposeUrl("carousel_config", "index-4.json", CarouselAssetsUrl()); }

std::string GetWelcomeEventConfigUrl() {
    return ComposeUrl("welcome_event_config", "index-3.json", WelcomeEventAssetsUrl());
}

std::string GetDeckExtensionsConfigUrl() {
    return ComposeUrl("deck_extensions_config", "deck-extensions.json", DeckExtensionsAssetsUrl());
}

std::optional<AssetAddress> SplitAssetAddress(const std::string& url) {
    // Each folder ends in a slash and none is the start of another, so the order of the rows
    // doesn't matter. An address in a folder without a row here yields nothing.
    const std::pair<std::string, const char*> folders[] = {
        {EventAssetsUrl(), "brisko-special-events"},       {PromoPopupAssetsUrl(), "brisko-swrve-assets"},
        {ContentItemsAssetsUrl(), "brisko-content-items"}, {WelcomeEventAssetsUrl(), "brisko-welcome-offers"},
        {CarouselAssetsUrl(), "brisko-weekly-specials"},
    };
    for (const auto& [folder, category] : folders) {
        // The cache name keeps any subfolders: "a/b.png" below the events folder gives the
        // category "brisko-special-events" and the name "a/b.png".
        if (url.starts_with(folder)) return AssetAddress{category, url.substr(folder.size())};
    }
    return std::nullopt;
}

std::string GetAssetCategoryName(const std::string& url) {
    if (const auto address = SplitAssetAddress(url)) return address->category;
    Log::Error("Failed to extract asset category name from url: '{0}'", url);
    return {};
}

std::string GetAssetCacheName(const std::string& url) {
    if (const auto address = SplitAssetAddress(url)) return address->cacheName;
    Log::Error("Failed to extract asset name from url: '{0}'", url);
    return {};
}

// Written out by hand and wider than the table in SplitAssetAddress, which knows five of these
// names.
std::vector<std::string> GetAllAssetsCategoryNames() {
    return {"brisko-bonus-decks",     "brisko-content-items",  "brisko-crosspromo",     "brisko-deck-categories",
            "brisko-deck-extensions", "brisko-mystery-deck",   "brisko-special-events", "brisko-swrve-assets",
            "brisko-weekly-specials", "brisko-welcome-offers", "brisko-winter-holiday"};
}

const SwrveTestConfigs& GetSwrveTestConfigs() {
    auto& configs = Current().swrveTestConfigs;
    // The service must be set before the first call, or the fallback "false" stays in the state
    // even once a service is there.
    if (!configs) {
        const std::string bigDecks = GetResource("DeckSizeParameters", "isUsingBigDecks", "false");
        // " True " counts as true; any text other than "true" in some casing and padding counts as
        // false.
        configs = {.isUsingBigDecks = EqualsIgnoreCase(Trim(bigDecks), "true")};
    }
    return *configs;
}

}  // namespace Brisko::GameStatics
