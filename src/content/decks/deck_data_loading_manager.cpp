/*
 * Works through the deck list with two queues, one reading from disk and one downloading, and
 * reports when all decks are settled. Schedule sends each entry to one of them by its installed
 * version. A finished download goes on to the disk queue, and a failed disk read may go back to
 * the download queue. Each unit of work added to decksToLoad has to end in one CountDeck, whether
 * it succeeds or is given up, because CheckFinish waits for the two counts to meet. Only Retry
 * starts the counts over.
 */
#include "content/decks/deck_data_loading_manager.h"

#include "content/decks/custom_deck_data_manager.h"
#include "content/decks/format/deck_folder.h"
#include "content/decks/install/download_deck_data_command.h"
#include "content/decks/install/load_deck_data_from_disk_command.h"
#include "content/decks/version_list_commands.h"
#include "content/remote/startup_popups.h"
#include "engine/base/run_local.h"
#include "engine/storage/files.h"
#include "framework/animation/delayed.h"
#include "product/brisko_local_data.h"
#include "product/network_monitor.h"

namespace Brisko {
namespace {

constexpr float diskFrameBudget = 0.66f;  // seconds
constexpr int parallelDownloads = 24;
constexpr float completionDelay = 0.01f;  // seconds

/// The player's decks whose files this run has read, by id. Reading one again would double its cards, whichever
/// manager does it.
struct CustomDecksRead {
    std::set<std::string> ids;
};
std::set<std::string>& CustomDecksReadThisRun() { return RunLocal<CustomDecksRead>().ids; }

struct Unpacking {
    bool leftoversRemoved = false;
};

}  // namespace

DeckDataLoadingManager::DeckDataLoadingManager(Ref<GameComponents> gameComponents)
    : gameComponents(std::move(gameComponents)),
      diskLoadingQueue(std::make_shared<CoroutineCommandQueue>(diskFrameBudget)),
      remoteLoadingQueue(std::make_shared<ParallelCommandQueue>(parallelDownloads)) {
    // Either queue can be the last to run dry, so both ask whether everything is finished.
    diskLoadingQueue->onComplete += Bind(this, &DeckDataLoadingManager::CheckFinish);
    remoteLoadingQueue->onCommandSuccess += Bind(this, &DeckDataLoadingManager::OnDownloadingSuccess);
    remoteLoadingQueue->onCommandFail += Bind(this, &DeckDataLoadingManager::OnDownloadingFailed);
    remoteLoadingQueue->onComplete += Bind(this, &DeckDataLoadingManager::CheckFinish);
}

void DeckDataLoadingManager::LoadDeckData() {
    gameData = gameComponents->Get<GameData>();
    // What a kill cut short goes before this run unpacks anything; a later walk would take what this run is unpacking.
    if (!std::exchange(RunLocal<Unpacking>().leftoversRemoved, true)) DeckFolder::RemoveUnfinishedPackages();
    // Without a readable list no deck counts as packaged, and outdated ones are downloaded.
    const auto packaged = BuildInDecksConfig::Load().value_or(BuildInDecksConfig());
    for (const Entry& entry : gameComponents->Get<DeckConfigList>()->AllDecks()) {
        // The insert succeeds once per id, so repeated calls and duplicate entries schedule
        // nothing twice.
        if (decksLoadedThisSession.insert(entry->deckId).second) Schedule(entry, packaged);
    }
    // Started before the disk queue: a download that fails within this call queues the installed
    // copy without starting that queue, and the next line does so.
    if (remoteLoadingQueue->CommandCount() > 0) remoteLoadingQueue->StartProcessing();
    if (diskLoadingQueue->CommandCount() > 0) diskLoadingQueue->StartProcessing();
    loadStarted = true;
    // Covers a walk that found nothing to do, where both counts are equal and no queue will
    // report, and work that ended before loadStarted was raised.
    CheckFinish();
}

void DeckDataLoadingManager::Schedule(const Entry& entry, const BuildInDecksConfig& packaged) {
    // The id becomes part of file and folder names. A refused entry is not counted, so it can't
    // hold up the finish.
    if (!IsPlainFileName(entry->deckId)) return Log::Error("'{0}' can't be the id of a deck.", entry->deckId);

    const auto custom = std::dynamic_pointer_cast<CustomDeckData>(DeckFor(entry));
    if (custom && !CustomDecksReadThisRun().contains(entry->deckId)) {
        // A custom deck that also has a download address counts twice, once for the player's file
        // and once for its folder, and each load reports by itself.
        ++decksToLoad;
        const auto load = std::make_shared<LoadCustomDeckDataFromDiskCommand>(entry, custom);
        load->onSuccess += Bind(this, &DeckDataLoadingManager::OnCustomDeckRead);
        // What the player wrote and cannot be read is given up for this run, and not fetched from anywhere.
        load->onFail += Bind(this, &DeckDataLoadingManager::CountDeck);
        diskLoadingQueue->PushCommand(load);
    }
    if (custom && entry->downloadContentsUrl.empty()) return;

    ++decksToLoad;
    // Only an equal version is read from disk. With 3 in the deck list, an installed 2, a 4 or a 0
    // for never installed all lead to a download.
    if (gameData->contentList->GetVersion(entry->deckId) == entry->contentVersion) return QueueDiskLoad(entry);
    // The package serves only with exactly the listed version; a packaged 2 is no use when the
    // list asks for 3.
    const bool isPackaged = std::ranges::any_of(packaged.DeckVersionList, [&](const DeckVersion& package) {
        return package.DeckID == entry->deckId && package.Version == entry->contentVersion;
    });
    QueueDownload(entry, isPackaged);
}

std::shared_ptr<DeckData> DeckDataLoadingManager::DeckFor(const Entry& entry) const {
    // Later calls for the same entry get the deck that Schedule had added, so every load fills the
    // same object and the hardcoded values are applied only on creation.
    if (auto known = gameData->GetDeckData(entry->deckId)) return known;
    const auto deck =
        entry->IsCustomDeck() ? std::make_shared<CustomDeckData>(entry) : std::make_shared<DeckData>(entry);
    GameData::DoHardcodes(*deck);
    return gameData->AddData(deck);
}

void DeckDataLoadingManager::QueueDiskLoad(const Entry& entry) {
    const auto load = std::make_shared<LoadDeckDataFromDiskCommand>(entry, DeckFor(entry));
    load->onSuccess += Bind(this, &DeckDataLoadingManager::OnDiskLoadingSuccess);
    load->onFail += Bind(this, &DeckDataLoadingManager::OnDiskLoadingFailed);
    diskLoadingQueue->PushCommand(load);
}

void DeckDataLoadingManager::QueueDownload(const Entry& entry, bool fromPackage) {
    const auto download = std::make_shared<DownloadDeckDataCommand>(entry, fromPackage,
                                                                    Format("packaged://Decks/{0}.zip", entry->deckId));
    if (download->IsValid()) return remoteLoadingQueue->PushCommand(download);
    Log::Error("The deck {0} has no download address.", entry->deckId);
    KeepInstalledCopy(entry);
}

void DeckDataLoadingManager::KeepInstalledCopy(const Entry& entry) {
    // Once in a run: a copy that fails to load as well is given up, even when it could not be deleted.
    decksKeptThisSession.insert(entry->deckId);
    // With nothing installed the deck is given up, but still counted.
    if (!DeckFolder::HasFolder(DeckFolder::Of(entry->deckId))) return CountDeck();
    QueueDiskLoad(entry);
    // A walk starts the queue itself once it is done.
    if (loadStarted) diskLoadingQueue->StartProcessing();
}

void DeckDataLoadingManager::OnDownloadingSuccess(DownloadDeckDataCommand& download) {
    // This copy keeps the entry alive through Clean.
    const Entry entry = download.deckConfig;
    download.Clean();
    decksDownloadedThisSession.insert(entry->deckId);
    // Set before the folder has been read; OnDiskLoadingFailed puts it back to 0 if the read
    // fails. The deck is counted only after that read.
    gameData->contentList->SetVersion(entry->deckId, entry->contentVersion);
    QueueDiskLoad(entry);
    diskLoadingQueue->StartProcessing();
}

void DeckDataLoadingManager::OnDownloadingFailed(const DownloadDeckDataCommand& download) {
    const bool isOffline = NetworkMonitor::Status() == NetworkMonitor::ConnectionStatus::Disconnected;
    if (isOffline && gameComponents->Get<BriskoLocalData>()->IsFirstLaunch()) {
        // Keeps CheckFinish from reporting completion while the popup waits. The deck is not
        // counted either, as Retry starts the counts over.
        loadStarted = false;
        remoteLoadingQueue->Clear();
        return StartupPopups::ShowNoInternet(*gameComponents, Bind(this, &DeckDataLoadingManager::Retry));
    }
    const Entry entry = download.deckConfig;
    // Without an entry there is no id to find an installed copy by, yet the unit must be counted.
    if (!entry) return CountDeck();
    KeepInstalledCopy(entry);
}

void DeckDataLoadingManager::OnCustomDeckRead(const LoadCustomDeckDataFromDiskCommand& load) {
    // Noted once read and not when queued, so a deck that Retry drops from the queue unread is
    // still read on the next walk.
    CustomDecksReadThisRun().insert(load.deck->deckId);
    load.deckData->isSuccessfullyLoaded = true;
    CountDeck();
}

void DeckDataLoadingManager::OnDiskLoadingSuccess(const LoadDeckDataFromDiskCommand& load) {
    load.deckData->isSuccessfullyLoaded = true;
    CountDeck();
}

void DeckDataLoadingManager::OnDiskLoadingFailed(const LoadDeckDataFromDiskCommand& load) {
    if (!load.failReason) return CountDeck();
    // For any other reason the folder and the values stay as they are.
    if (load.failReason == LoadDeckDataFromDiskCommand::FailReason::DeckCorrupted) {
        DeckFolder::Delete(load.deck->deckId);
        load.deckData->ClearLoadData();
    }
    if (decksDownloadedThisSession.contains(load.deck->deckId)) {
        // What was unpacked is no deck: the next run must fetch it again rather than trust the folder.
        gameData->contentList->SetVersion(load.deck->deckId, 0);
        return CountDeck();
    }
    // The download has already failed in this run. Together with the check above, this stops a
    // deck from going round between the two queues forever.
    if (decksKeptThisSession.contains(load.deck->deckId)) return CountDeck();
    // Fetched from the host and not from the package. Not counted here, since the download's
    // outcome leads to the count.
    QueueDownload(load.deck, false);
    remoteLoadingQueue->StartProcessing();
}

void DeckDataLoadingManager::Retry() {
    remoteLoadingQueue->Clear();
    diskLoadingQueue->Clear();
    // The walk takes every entry again. Decks already downloaded have their new version noted and
    // are now read from disk, and the player's files read earlier are skipped.
    decksLoadedThisSession.clear();
    decksKeptThisSession.clear();
    decksLoaded = 0;
    decksToLoad = 0;
    onLoadingProgress(0);
    LoadDeckData();
}

void DeckDataLoadingManager::CountDeck() {
    // With 3 of 12 settled the progress is 0.25. The counts go on over later calls: after 12 of
    // 12, one new entry makes it 12 of 13.
    ++decksLoaded;
    // Before the walk over the list is done, the total is not known.
    if (loadStarted || diskLoadingQueue->IsProcessing())
        onLoadingProgress(static_cast<float>(decksLoaded) / static_cast<float>(decksToLoad));
}

void DeckDataLoadingManager::CheckFinish() {
    // One idle queue proves little, as each can hand work to the other; the equal counts show that
    // nothing is still on its way.
    if (!loadStarted || diskLoadingQueue->IsProcessing() || remoteLoadingQueue->IsProcessing() ||
        decksLoaded != decksToLoad)
        return;
    if (gameData->contentList->isDirty()) {
        SaveVersionListToDiskCommand save(gameData->contentList, CONTENT_LIST_FILENAME);
        save.Execute();
        // A failed save is only logged and does not hold up completion.
        if (save.result != BaseCommand::Result::Success) Log::Error("Error when saving content list to disk!");
    }
    Log::Info("Loading Decks Finished");
    DeckFolder::RemoveEmptyUnpacking();
    // Lowered before the delayed call, so another CheckFinish in the meantime can't report
    // completion twice.
    loadStarted = false;
    // LoadDeckData can get here directly, and the delay lets it return before the listeners run.
    Delayed::Call(completionDelay, Bind(this, [this] { onComplete(); }));
}

void LoadDeckDataCommand::Execute() {
    // Added before the start, so no completion can be missed.
    manager->onComplete.AddOnce(Bind(this, &LoadDeckDataCommand::OnComplete));
    manager->LoadDeckData();
}

void LoadDeckDataCommand::OnComplete() {
    manager->onComplete -= Bind(this, &LoadDeckDataCommand::OnComplete);
    // Linking and listening both work on the decks in GameData, so they wait until all are loaded.
    gameComponents->Get<GameData>()->LinkEventDecks();
    if (const auto customDecks = gameComponents->TryGet<CustomDeckDataManager>()) customDecks->Init();
    NotifySuccess();
}

}  // namespace Brisko
