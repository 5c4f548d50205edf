/*
 * Fills config items with the pictures and sounds that their addresses name. A command for a list
 * makes one command per item and runs them through `ExecuteAll`; a command for one item goes
 * through `ExecuteSingleConfig`, which calls the derived `DownloadAssets` to queue the fetches. A
 * record per item, shared by all commands of the run, lets the first command fetch while later
 * ones wait for its result. Offline a failure drops the record and fails the waiting commands;
 * online the item succeeds without the missing media.
 */
#include "content/assets/download_assets_commands.h"

#include <map>

#include "content/assets/assets_hashes.h"
#include "content/assets/get_asset_commands.h"
#include "content/config/carousel_config.h"
#include "content/config/content_items_config.h"
#include "content/config/event_config.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/remote/game_statics.h"
#include "engine/base/run_local.h"
#include "product/network_monitor.h"

namespace Brisko {
namespace {

// Given to both levels of queues, the one over items and the one inside each item, so the two
// limits multiply: 16 items with 16 fetches each make 256.
constexpr int parallelFetches = 16;

using ImagePtr = std::shared_ptr<AnimatedTexture>;

// There is no state for failure, since a failed item loses its record altogether.
enum class DownloadCommandStatusCode { Started, Succeded };

/// How far the fetch of one item is, and who waits for it.
struct DownloadCommandStatus {
    DownloadCommandStatusCode statusCode = DownloadCommandStatusCode::Started;
    // Includes the command that does the fetching, so it gets its result the same way as the
    // others.
    std::vector<Ref<BaseCommand>> waiting;
};

using Downloads = std::map<BaseDownloadAssetsCommand::ItemKey, DownloadCommandStatus>;

// The key shares ownership of its item. While a record stands, the item's memory can't be reused
// by a new item, which would otherwise be mistaken for one already fetched.
Downloads& DownloadersExecuted() { return RunLocal<Downloads>(); }

void ReportTo(const std::vector<Ref<BaseCommand>>& commands, void (BaseCommand::*notify)()) {
    for (const auto& command : commands) {
        // The call through the member pointer is virtual: a `DownloadCarouselAssetsCommand` gets
        // its own `NotifySuccess` even when another command did the fetching.
        if (command) Guarded([&] { (*command.*notify)(); }, "a report on fetched assets");
    }
}

bool IsOffline() { return NetworkMonitor::Status() != NetworkMonitor::ConnectionStatus::Connected; }

}  // namespace

BaseDownloadAssetsCommand::BaseDownloadAssetsCommand(std::string url, std::string cacheDirectory)
    : url(std::move(url)), cacheDirectory(std::move(cacheDirectory)) {}

// True while the fetch is still running as well as after it; false again once an offline failure
// has removed the record.
bool BaseDownloadAssetsCommand::IsAssetExecuted(const ItemKey& item) { return DownloadersExecuted().contains(item); }

void BaseDownloadAssetsCommand::ExecuteSingleConfig(const ItemKey& item) {
    // `try_emplace` leaves an existing record alone. Of three commands for one item, the first
    // creates the record and fetches, the second arrives meanwhile and only joins `waiting`, and
    // the third comes after the end and succeeds at once.
    const auto [entry, isFirst] = DownloadersExecuted().try_emplace(item);
    if (entry->second.statusCode == DownloadCommandStatusCode::Succeded) return NotifySuccess();
    InFlight::Hold(*this);
    entry->second.waiting.emplace_back(this);
    if (!isFirst) return;

    // The flag and the queue must be set before `DownloadAssets`, because the `Fetch` methods read
    // the one and push into the other.
    areAssetsUpToDate = AssetsHashesManager::AreAssetsUpToDate(GameStatics::GetAssetCategoryName(url));
    commandQueue = std::make_shared<ParallelCommandQueue>(parallelFetches);
    DownloadAssets();
    // The handlers copy `item`, since the caller's reference need not outlive this call, and are
    // attached before the queue starts.
    commandQueue->onComplete += Bind(this, [this, item] { OnAssetsLoaded(item); });
    commandQueue->onCommandFail += Bind(this, [this, item] { OnLoadFailed(item); });
    commandQueue->StartProcessing();
}

void BaseDownloadAssetsCommand::OnAssetsLoaded(const ItemKey& item) {
    DownloadCommandStatus& status = DownloadersExecuted().at(item);
    status.statusCode = DownloadCommandStatusCode::Succeded;
    // The status is set and the list emptied before anyone is told. A report that asks for the
    // same item again finds it done and can't change the list being walked.
    ReportTo(std::exchange(status.waiting, {}), &BaseCommand::NotifySuccess);
}

void BaseDownloadAssetsCommand::OnLoadFailed(const ItemKey& item) {
    // Online, one missing picture doesn't stop the rest: the queue goes on and the item still
    // counts as fetched, so it is not tried again this run.
    if (!IsOffline()) return;
    commandQueue->Clear();
    // Forgotten, so that a later request tries again.
    const auto entry = DownloadersExecuted().extract(item);
    // The record is already out of the map here, so a command that retries from its report starts
    // a fresh fetch.
    ReportTo(entry.mapped().waiting, &BaseCommand::NotifyFail);
}

// Each command reports for its own item; this one succeeds when the queue completes. A failed item
// matters only offline, where the remaining commands are dropped and the whole command fails.
void BaseDownloadAssetsCommand::ExecuteAll(const std::vector<CommandPtr>& commands) {
    InFlight::Hold(*this);
    commandQueue = std::make_shared<ParallelCommandQueue>(parallelFetches);
    for (const CommandPtr& command : commands) commandQueue->PushCommand(command);
    commandQueue->onComplete += Bind(this, &BaseCommand::NotifySuccess);
    commandQueue->onCommandFail += Bind(this, [this] {
        if (!IsOffline()) return;
        commandQueue->Clear();
        NotifyFail();
    });
    commandQueue->StartProcessing();
}

void BaseDownloadAssetsCommand::Fetch(const std::string& address, ImagePtr& destination) {
    // `destination` is captured by reference, so the item must outlive the fetch. The command and
    // the key in the record both hold it.
    FetchImage(address, Bind(this, [&destination](ImagePtr image) { destination = std::move(image); }));
}

void BaseDownloadAssetsCommand::Fetch(const std::string& address, std::shared_ptr<AudioClip>& destination) {
    if (address.empty()) return;
    const auto store = Bind(this, [&destination](std::shared_ptr<AudioClip> clip) { destination = std::move(clip); });
    commandQueue->PushCommand(
        std::make_shared<GetAudioAssetCommand>(url + address, cacheDirectory, areAssetsUpToDate, store));
}

void BaseDownloadAssetsCommand::FetchImage(const std::string& address, Callback<ImagePtr> receiver) {
    // The receiver is not called for an empty address, so the field it would fill keeps its value.
    if (address.empty()) return;
    commandQueue->PushCommand(std::make_shared<GetAnimatedTextureCommand>(url + address, cacheDirectory,
                                                                          areAssetsUpToDate, std::move(receiver)));
}

DownloadContentItemsAssetsCommand::DownloadContentItemsAssetsCommand(std::string url, Ref<GameData> gameData)
    : BaseDownloadAssetsCommand(std::move(url), "assets"), gameData(std::move(gameData)) {}

DownloadContentItemsAssetsCommand::DownloadContentItemsAssetsCommand(std::string url,
                                                                     std::shared_ptr<ContentItemsConfigItem> configItem)
    : BaseDownloadAssetsCommand(std::move(url), "assets"), configItem(std::move(configItem)) {}

bool DownloadContentItemsAssetsCommand::IsValid() { return configItem || (gameData && gameData->contentItemsConfig); }

void DownloadContentItemsAssetsCommand::Execute() {
    // Checked here as well, because the lines below dereference `gameData` and its config without
    // another test.
    if (!IsValid()) return NotifyFail();
    if (configItem) return ExecuteSingleConfig(configItem);
    ExecuteConfigList(gameData->contentItemsConfig->GetActiveDetails(DateTimeProvider::GetTimeNow()));
}

void DownloadContentItemsAssetsCommand::ExecuteConfigList(
    const std::vector<std::shared_ptr<ContentItemsConfigItem>>& items) {
    std::vector<CommandPtr> commands;
    commands.reserve(items.size());
    // The new commands carry an item, so their `Execute` takes the single-item path, where items
    // already fetched this run succeed at once.
    for (const auto& item : items) commands.push_back(std::make_shared<DownloadContentItemsAssetsCommand>(url, item));
    ExecuteAll(commands);
}

void DownloadContentItemsAssetsCommand::DownloadAssets() {
    ContentItemsConfigItem& item = *configItem;
    const auto fetchInto = [this](const PathMap& addresses, ImageMap& images) {
        for (const auto& [key, address] : addresses) {
            // The key is copied because the loop variable is gone when the picture arrives, while
            // `images` still refers to the map inside the item.
            FetchImage(address, Bind(this, [&images, key = key](ImagePtr image) { images[key] = std::move(image); }));
        }
    };

    Fetch(item.BgImageURL, item.BgImage);
    Fetch(item.HeaderImageURL, item.HeaderImage);
    Fetch(item.BgOverlayTopLeftImageURL, item.BgOverlayTopLeftImage);
    Fetch(item.BgOverlayTopRightImageURL, item.BgOverlayTopRightImage);
    Fetch(item.BgOverlayHorizontalTileImageURL, item.BgOverlayHorizontalTileImage);
    Fetch(item.TopSeparatorImageURL, item.TopSeparatorImage);
    Fetch(item.ScrollToTopButtonImageURL, item.ScrollToTopButtonImage);
    Fetch(item.PlayButtonImageURL, item.PlayButtonImage);
    Fetch(item.PlayButtonPressedImageURL, item.PlayButtonPressedImage);
    Fetch(item.BuyButtonImageURL, item.BuyButtonImage);
    for (const std::string& address : item.EventStickerImageURL) {
        FetchImage(address,
                   Bind(this, [&item](ImagePtr image) { item.EventStickerImage.push_back(std::move(image)); }));
    }
    // The sounds are written into the elements themselves later on, so this list must not be
    // resized while fetches are pending.
    for (ProgressEventSounds& sound : item.ProgressEventCardSounds) Fetch(sound.EventSoundURL, sound.EventSound);
    // An item without a progress board skips these seven pictures.
    if (auto& board = item.ProgressImages) {
        Fetch(board->Image0URL, board->Image0);
        Fetch(board->Image1URL, board->Image1);
        Fetch(board->Image2URL, board->Image2);
        Fetch(board->Image3URL, board->Image3);
        Fetch(board->Image4URL, board->Image4);
        Fetch(board->CanRedeemImageURL, board->CanRedeemImage);
        Fetch(board->RedeemedImageURL, board->RedeemedImage);
    }
    fetchInto(item.CardsImagesURLs, item.CardImages);
    Fetch(item.ParticleImageURL, item.ParticleImage);
    Fetch(item.LeftBorderImageURL, item.LeftBorderImage);
    Fetch(item.RightBorderImageURL, item.RightBorderImage);
    Fetch(item.MusicURL, item.Music);
    fetchInto(item.EffectAssetsURLs, item.EffectAssets);
    Fetch(item.AppearanceSoundEffectURL, item.AppearanceSoundEffect);
}

DownloadEventAssetsCommand::DownloadEventAssetsCommand(std::string url, Ref<GameData> gameData)
    : BaseDownloadAssetsCommand(std::move(url), "assets/event"), gameData(std::move(gameData)) {}

DownloadEventAssetsCommand::DownloadEventAssetsCommand(std::string url, std::shared_ptr<EventConfigItem> configItem)
    : BaseDownloadAssetsCommand(std::move(url), "assets/event"), configItem(std::move(configItem)) {}

void DownloadEventAssetsCommand::Execute() {
    if (configItem) return ExecuteSingleConfig(configItem);
    // `IsValid` accepts game data without an event config, so the config is tested here.
    if (!gameData || !gameData->eventConfig) return NotifyFail();
    ExecuteConfigList(gameData->eventConfig->GetActiveDetails(DateTimeProvider::GetTimeNow()));
}

void DownloadEventAssetsCommand::ExecuteConfigList(const std::vector<std::shared_ptr<EventConfigItem>>& items) {
    std::vector<CommandPtr> commands;
    for (const auto& item : items) {
        // Applies to lists only: a command made for a single event fetches without looking at its
        // time.
        if (item->IsTimeValid()) commands.push_back(std::make_shared<DownloadEventAssetsCommand>(url, item));
    }
    ExecuteAll(commands);
}

void DownloadEventAssetsCommand::DownloadAssets() {
    EventConfigItem& item = *configItem;
    Fetch(item.AndroidBannerURL, item.AndroidBanner);
    Fetch(item.DecksGridCustomSectionBackgroundURL, item.DecksGridCustomSectionBackground);
    FetchImage(item.JumpscareAnimationURL, Bind(this, [&item](const ImagePtr& animation) {
                   // Unlike the plain `Fetch`, a null result leaves the field as it was. The loop
                   // count is set before the animation is attached, so whoever reads the field
                   // finds it already limited to one pass.
                   if (!animation) return;
                   animation->SetLoops(1);
                   item.JumpscareAnimation = animation;
               }));
    Fetch(item.JumpscareSoundURL, item.JumpscareSound);
    Fetch(item.InstructionImageURL, item.InstructionImage);
    Fetch(item.ExportVideoMusicURL, item.ExportVideoMusic);
    Fetch(item.ExportVideoEndCardURL, item.ExportVideoEndCard);
    Fetch(item.VideoOverlayURL, item.VideoOverlay);
    Fetch(item.ScorecardVideoPreviewBezelURL, item.ScorecardVideoPreviewBezel);
    Fetch(item.ExportProgressAnimationURL, item.ExportProgressAnimation);
}

DownloadCarouselAssetsCommand::DownloadCarouselAssetsCommand(std::string url,
                                                             std::shared_ptr<CarouselConfigItem> details,
                                                             Ref<GameData> gameData)
    : BaseDownloadAssetsCommand(std::move(url), "assets/carousel"),
      details(std::move(details)),
      gameData(std::move(gameData)) {}

void DownloadCarouselAssetsCommand::Execute() {
    // The qualified call bypasses the override below, so an inactive card succeeds without being
    // marked as loaded. `details` is used untested here; `IsValid` is what checks it.
    if (!details->Active) return BaseCommand::NotifySuccess();
    ExecuteSingleConfig(details);
}

void DownloadCarouselAssetsCommand::NotifySuccess() {
    // Set before the report, so that whoever is told of the success already sees the flag.
    details->AssetsLoaded = true;
    BaseCommand::NotifySuccess();
}

void DownloadCarouselAssetsCommand::DownloadAssets() {
    CarouselConfigItem& item = *details;
    Fetch(item.BackgroundImageURL, item.BackgroundImage);
    Fetch(item.CountdownCardDescViewURL, item.CountdownCardDescView);
    Fetch(item.CountdownCardGridURL, item.CountdownCardGrid);
    Fetch(item.DecksGridCustomSectionBackgroundURL, item.DecksGridCustomSectionBackground);
    Fetch(item.AppearanceSoundEffectURL, item.AppearanceSoundEffect);
}

}  // namespace Brisko
