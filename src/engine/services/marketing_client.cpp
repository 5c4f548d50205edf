/*
 * Serves marketing calls from local sources: events are appended to a report file, while resources
 * and campaigns come from a JSON catalogue read into memory. `Start` must come first, since it
 * stores the config and loads the catalogue; until then, lookups give their defaults and no
 * campaign is waiting. Showing a campaign remembers it until `Answer` passes the player's choice
 * to the listener. Which campaigns have been seen is kept in the preferences, apart from the
 * catalogue.
 */
#include "engine/services/marketing_client.h"

#include <map>
#include <optional>

#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/storage/preferences.h"

namespace Engine {
namespace {

constexpr std::string_view packagedScheme = "packaged://";

struct Catalogue {
    std::map<std::pair<std::string, std::string>, std::string> attributes;  // by resource and attribute
    std::vector<Campaign> campaigns;
};

Catalogue ParseCatalogue(const std::string& text) {
    const Json document = ParseJson(text);
    // A named copy, because `items()` only refers to the object it is called on and a temporary
    // could be gone before the loop ends.
    const Json resources = document.value("resources", Json::object());
    Catalogue catalogue;
    for (const auto& resource : resources.items()) {
        for (const auto& attribute : resource.value().items()) {
            const Json& value = attribute.value();
            // Strings are stored bare and other values as JSON text, so a number 5 can be read
            // back as "5".
            catalogue.attributes[{resource.key(), attribute.key()}] =
                value.is_string() ? value.get<std::string>() : WriteJson(value);
        }
    }
    for (const Json& entry : document.value("campaigns", Json::array())) {
        // The name is required: without it `at` throws, and `LoadCatalogue` then gives up the
        // whole file, resources included. Missing button fields just become empty.
        Campaign& campaign = catalogue.campaigns.emplace_back(Campaign{entry.at("name").get<std::string>()});
        for (const Json& button : entry.value("buttons", Json::array())) {
            campaign.buttons.push_back({button.value("name", ""), button.value("action", "")});
        }
    }
    return catalogue;
}

std::filesystem::path MarketingFilePath() {
    const std::string given = MarketingClient::fileSetting.Get();
    if (!given.starts_with(packagedScheme)) return given;
    return Application::PackagedAssetsPath() / given.substr(packagedScheme.size());
}

// An empty setting quietly gives an empty catalogue; a file that can't be read or parsed gives the
// same after logging an error, so `Start` still completes.
Catalogue LoadCatalogue() {
    const std::string given = MarketingClient::fileSetting.Get();
    if (given.empty()) return {};
    try {
        return ParseCatalogue(ReadTextFile(MarketingFilePath()));
    } catch (const std::exception& error) {
        Log::Error("Can't use the marketing file '{0}': {1}", given, error.what());
        return {};
    }
}

// Campaigns are told apart by name alone, so renaming one makes it unseen again.
std::string SeenKey(const Campaign& campaign) { return "marketing.seen." + campaign.name; }

class LocalMarketing final : public MarketingClient {
public:
    void Start(Config given) override {
        config = std::move(given);
        catalogue = LoadCatalogue();
    }

    void NamedEvent(const std::string& name, const Payload& payload) override { file.Append(name, payload); }
    // Every event is written as it comes, so none is ever queued.
    void SendQueuedEvents() override {}

    std::string GetResourceText(const std::string& resource, const std::string& attribute,
                                const std::string& defaultValue) const override {
        const auto found = catalogue.attributes.find({resource, attribute});
        return found == catalogue.attributes.end() ? defaultValue : found->second;
    }

    std::vector<Campaign> MessageCenterCampaigns() const override {
        // Filters a copy, so the catalogue stays whole and a mark set by `RemoveCampaign` shows at
        // the next call.
        auto waiting = catalogue.campaigns;
        std::erase_if(waiting, [&](const Campaign& campaign) {
            return !config.messagingEnabled || Preferences::HasKey(SeenKey(campaign));
        });
        return waiting;
    }

    void RemoveCampaign(const Campaign& campaign) override { Preferences::SetInt(SeenKey(campaign), 1); }

    void ShowCampaign(const Campaign& campaign) override {
        // Set before anyone is told, so that an `Answer` given from within `OnShow` or `onPresent`
        // finds its campaign.
        shown = campaign;
        if (config.listener) config.listener->OnShow(campaign);
        onPresent(campaign);
    }

    void Answer(const std::string& action) override {
        // Cleared before the listener runs, so a repeated answer finds nothing, and a campaign
        // shown from within the callback isn't wiped afterwards.
        const auto answered = std::exchange(shown, std::nullopt);
        // This copy keeps the listener alive through its callback, even if that calls `Start` with
        // another.
        const auto listener = config.listener;
        if (!answered || !listener) return;
        if (action.empty()) return listener->OnDismiss(*answered);
        listener->OnAction(action);
    }

private:
    ReportFile file{"marketing"};
    Config config;
    Catalogue catalogue;
    std::optional<Campaign> shown;
};

}  // namespace

const Setting<std::string> MarketingClient::fileSetting("marketing.file", "packaged://marketing.json");

MarketingClient& MarketingClient::Shared() { return RunLocal<LocalMarketing>(); }

}  // namespace Engine
