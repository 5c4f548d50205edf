#include "content/decks/load_packages_data_command.h"

#include "content/assets/download_assets_commands.h"
#include "content/remote/game_statics.h"
#include "product/network_monitor.h"

namespace Brisko {

void PackagesDataLoadingManager::LoadData() {
    queue->PushCommand(std::make_shared<DownloadEventAssetsCommand>(GameStatics::EventAssetsUrl(), gameData));
    queue->onCommandFail = Bind(this, &PackagesDataLoadingManager::OnLoadingFail);
    queue->onComplete = Bind(this, &PackagesDataLoadingManager::OnLoadingComplete);
    queue->StartProcessing();
}

void PackagesDataLoadingManager::OnLoadingFail() {
    if (NetworkMonitor::Status() == NetworkMonitor::ConnectionStatus::Connected) return;
    queue->Clear();
    onFail();
}

LoadPackagesDataCommand::LoadPackagesDataCommand(const Ref<GameComponents>& gameComponents) : manager(gameComponents) {
    manager.onComplete = Bind(this, &BaseCommand::NotifySuccess);
    manager.onFail = Bind(this, [this] {
        onFail(*this);
        NotifySuccess();
    });
}

}  // namespace Brisko
