#include "content/decks/install/download_deck_data_command.h"

#include "content/decks/format/deck_folder.h"
#include "engine/base/log.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/zip.h"

namespace Brisko {

std::string DownloadDeckDataCommand::ToString() const {
    return Format("DownloadDeckDataCommand ({0})", deckConfig ? deckConfig->deckId : "");
}

void DownloadDeckDataCommand::Execute() {
    std::string& address = deckConfig->downloadContentsUrl;
    if (Contains(address, "http:")) {
        Log::Info("DownloadDeckDataCommand: {0}", address);
        address = ReplaceAll(address, "http:", "https:");
    }
    url = useLocalUrl ? localUrl : address;
    RemoteCommad::Execute();
}

void DownloadDeckDataCommand::ProcessData() {
    const auto error = std::make_shared<std::string>();
    const Callback<> report = Bind(this, [this, error] { OnUnpacked(*error); });
    MainThread::RunInBackground(
        [package = std::move(reply.body), folder = DeckFolder::Of(deckConfig->deckId), error] {
            try {
                DeckFolder::RemoveDerivedFiles(folder);
                // A package of nothing, or of names that would leave the folder, installs no deck.
                if (Zip::Extract(package, folder, Zip::EscapingNames::Skip) == 0) *error = "It holds no files.";
            } catch (const std::exception& failure) {
                *error = failure.what();
            }
        },
        report);
}

void DownloadDeckDataCommand::OnUnpacked(const std::string& error) {
    if (result == Result::Aborted) return;
    if (error.empty()) return NotifySuccess();
    Log::Error("Can't unpack {0}: {1}", url, error);
    Fail(ErrorReason::DataParsingError);
}

}  // namespace Brisko
