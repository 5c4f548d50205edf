#include "content/decks/install/download_deck_data_command.h"

#include "content/decks/format/deck_folder.h"
#include "engine/base/log.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/files.h"
#include "engine/storage/zip.h"

namespace Brisko {
namespace {

namespace fs = std::filesystem;

// A few times what the largest deck we ship unpacks to (0.9 MB); more is a bomb, not a deck. It bounds the package
// too, which is smaller than what it unpacks to, and with it what the downloads running at once hold in memory.
constexpr std::size_t maxDeckBytes = std::size_t{4} << 20;

// What a deck is made of. The largest we ship holds 14 entries; the folder's format names some fifty files at most (a
// deck's own sounds among them), none more than two folders deep. Tiny files fill a disk with names rather than bytes
// (a thousand one-byte files take 4 MB and a thousand inodes), so a package holds at most 256 entries, and none lies
// deeper than the clearing of leftovers at start-up looks, counting the deck's own folder.
constexpr Zip::Limits deckLimits = {.bytes = maxDeckBytes, .entries = 256, .depth = deepestKeptFolder - 1};

/// Unpacks beside the installed copy, which only a package that holds a deck replaces. Gives why it did not.
std::string Install(ByteView package, const fs::path& staged, const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(staged, ignored);
    // A package of nothing, or of names that would leave the folder, installs no deck.
    if (Zip::Extract(package, staged, Zip::EscapingNames::Skip, deckLimits) == 0) {
        fs::remove_all(staged, ignored);
        return "It holds no files.";
    }
    if (!DeckFolder::HasCoverAndBack(staged)) {
        fs::remove_all(staged, ignored);
        return "It holds no deck: its cover or back is missing or unreadable.";
    }
    DeckFolder::Replace(folder, staged);
    return {};
}

}  // namespace

DownloadDeckDataCommand::DownloadDeckDataCommand(std::shared_ptr<DeckConfig> deckConfig, bool useLocalUrl,
                                                 std::string localUrl)
    : deckConfig(std::move(deckConfig)), useLocalUrl(useLocalUrl), localUrl(std::move(localUrl)) {
    maxBodyBytes = maxDeckBytes;
}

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
        [package = std::move(reply.body), folder = DeckFolder::Of(deckConfig->deckId),
         staged = DeckFolder::Staged(deckConfig->deckId), error] {
            try {
                *error = Install(package, staged, folder);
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
