// Every config that the game reads at start-up: the five content configs of the host (and their copies in the cache),
// the marketing file and the settings file. The first byte chooses which; the rest is the file.

#include <fstream>

#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/deck_extensions_config.h"
#include "content/config/event_config.h"
#include "content/config/welcome_event_config.h"
#include "engine/base/application.h"
#include "engine/base/culture.h"
#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/device/options.h"
#include "engine/net/http.h"
#include "engine/services/marketing_client.h"
#include "fuzz_input.h"

using namespace Brisko;

namespace {

const Fuzz::ScratchFolder scratch;

std::filesystem::path WriteInput(std::string_view text) {
    const auto path = scratch.Path() / "input";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    return path;
}

/// As the menu goes through a config once it has come.
template <class C>
void ReadContentConfig(std::string_view text) {
    Culture::SetCurrent(Culture::Named("en-US"));
    std::shared_ptr<C> config;
    // The host may serve it percent-encoded, and what is cached is the decoded text.
    Fuzz::ExpectOnlyEngineErrors([&] { config = ParseConfig<C>(Http::PercentDecode(std::string(text))); });
    if (!config) return;
    for (const auto& [section, entries] : config->Index) config->GetActiveDetails(DateTime(2026, 6, 15, 12), section);
    config->GetAllDetailsWithAlternates();
    config->GetAllNotOutdatedItems();
}

void ReadMarketingFile(std::string_view text) {
    Settings::Set("marketing.file", WriteInput(text).string());
    auto& client = MarketingClient::Shared();
    client.Start({.messagingEnabled = true});
    for (const auto& campaign : client.MessageCenterCampaigns()) client.GetResourceText(campaign.name, "name", "");
}

void ReadSettingsFile(std::string_view text) {
    const std::string path = WriteInput(text).string();
    Fuzz::ExpectOnlyEngineErrors([&] { ReadOptions({"brisko", "--config", path}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    if (size == 0) return 0;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    Settings::Set(Application::dataDirSetting.Key(), (scratch.Path() / "data").string());
    switch (data[0] % 7) {
        case 0: ReadContentConfig<ContentItemsConfig>(text); break;
        case 1: ReadContentConfig<EventConfig>(text); break;
        case 2: ReadContentConfig<CarouselConfig>(text); break;
        case 3: ReadContentConfig<WelcomeEventConfig>(text); break;
        case 4: ReadContentConfig<DeckExtensionsConfig>(text); break;
        case 5: ReadMarketingFile(text); break;
        default: ReadSettingsFile(text); break;
    }
    Engine::EndRun();  // settings, culture and clients start afresh for the next input
    return 0;
}
