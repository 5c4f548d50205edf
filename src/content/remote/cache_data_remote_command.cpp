/*
 * Serves a text from an encrypted file while a HEAD request shows it to be current, and downloads
 * it otherwise. Execute picks the way, OnHeadReceived compares the last-modified marks, and
 * ProcessData stores what was downloaded. The file counts only together with the preferences,
 * which hold its mark, its address and the flag that it is encrypted.
 */
#include "content/remote/cache_data_remote_command.h"

#include "content/remote/encryption.h"
#include "content/remote/game_statics.h"
#include "content/remote/last_modified.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Brisko {

CacheDataRemoteCommand::CacheDataRemoteCommand(const std::string& fileName, int retryCount, int retryDelay)
    : RemoteCommad(retryCount, retryDelay), path(Application::PersistentDataPath() / fileName) {}

std::string CacheDataRemoteCommand::EncryptedKey() const { return GameStatics::ENCRYPTION_PREFIX + url; }

std::string CacheDataRemoteCommand::AddressKey() const { return "address_" + path.filename().string(); }

bool CacheDataRemoteCommand::IsCached() const {
    std::error_code ignored;
    return LastModified::IsStored(url) && Preferences::GetString(AddressKey()) == url &&
           std::filesystem::exists(path, ignored);
}

bool CacheDataRemoteCommand::IsEncrypted() const { return Preferences::HasKey(EncryptedKey()); }

void CacheDataRemoteCommand::Execute() {
    if (IsCached() && IsEncrypted()) {
        Log::Info("CACHE: Making a HEAD Call: " + url);
        Send({.url = url, .method = Http::Method::Head}, Bind(this, &CacheDataRemoteCommand::OnHeadReceived));
    } else {
        Log::Info("CACHE: Load normally: " + url);
        RemoteCommad::Execute();
    }
}

void CacheDataRemoteCommand::OnHeadReceived() {
    if (!reply.IsOk()) {
        // Retry has the first word. Once it declines, the copy is served without a comparison.
        if (Retry()) return;
        return IsCached() ? LoadCachedData() : Fail(ErrorReason::DownloadError);
    }
    if (LastModified::Matches(url, reply)) {
        Log::Info("CACHE: Loading from cache: " + url);
        LoadCachedData();
    } else {
        Log::Info("CACHE: Redownload normally: " + url);
        RemoteCommad::Execute();
    }
}

void CacheDataRemoteCommand::LoadCachedData() {
    if (!IsCached()) return NotifyFail();
    try {
        ProcessCachedData(Encryption::Decrypt(ReadTextFile(path)));
    } catch (const std::exception& error) {
        Log::Error("CACHE: The copy of {0} can't be used: {1}", url, error.what());
        // Deleting comes first, so that IsCached is false and the next call downloads in full
        // instead of coming back here. The call names this class to pass by an override that waits
        // before it starts.
        DeleteCachedData();
        return CacheDataRemoteCommand::Execute();
    }
    // This stands outside the try block, so an exception from whoever is notified does not condemn
    // a good copy.
    NotifySuccess();
}

void CacheDataRemoteCommand::ProcessData() {
    try {
        SaveCachedData(GetDataToCache());
    } catch (const std::exception& error) {
        Log::Error("CACHE: Can't keep a copy of {0}: {1}", url, error.what());
    }
    NotifySuccess();
}

void CacheDataRemoteCommand::SaveCachedData(const std::string& data) {
    // With no address stored, the fallback is `url` itself, so a first save skips this step.
    if (Preferences::GetString(AddressKey(), url) != url) {
        // Should the run end after the write, the new text must not pass for that of the old address.
        Preferences::DeleteKey(AddressKey());
        Preferences::Save();
    }
    std::filesystem::create_directories(path.parent_path());
    // The marks follow the file. If the write throws, the old mark still stands beside the old
    // text, and the next HEAD request judges that text rightly.
    WriteFileAtomically(path, Encryption::Encrypt(data));
    LastModified::Store(url, LastModified::Of(reply));
    Preferences::SetInt(EncryptedKey(), 1);
    Preferences::SetString(AddressKey(), url);
    Preferences::Save();
}

void CacheDataRemoteCommand::DeleteCachedData() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    for (const std::string& key : {url, EncryptedKey(), AddressKey()}) Preferences::DeleteKey(key);
}

void CacheDataRemoteCommand::StartOver() {
    constexpr int maxRestarts = 3;
    // The first three calls download again, past the cache, and the fourth fails. The count runs
    // over the life of the command.
    if (restarts++ == maxRestarts) return Fail(ErrorReason::DataParsingError);
    RemoteCommad::Execute();
}

}  // namespace Brisko
