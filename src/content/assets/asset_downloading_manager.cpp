/*
 * Fetches pictures and sounds by address and keeps local copies for later runs. GetAsset shares
 * one DownloadedAssetData per address; its StartLoading reuses a stored picture if the host's
 * headers still match the recorded date, and otherwise runs a download command. Both paths end in
 * SetData, which tells the listeners. Sounds go through DownloadAudioCommand, which plays the same
 * two parts by itself but does not ask the host about a copy it can decode.
 */
#include "content/assets/asset_downloading_manager.h"

#include "content/assets/asset_files.h"
#include "content/images/apng_utils.h"
#include "content/remote/answer_bounds.h"
#include "content/remote/last_modified.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/storage/files.h"

namespace Brisko {
namespace {

constexpr const char* downloadsFolder = "downloads";

/// Empty for an address that gives no file name. The host chooses the name, so the copies keep to a folder of their
/// own, where no name can be one of the game's files.
std::filesystem::path LocalPathOf(const std::string& url) {
    const std::string name = AssetFiles::FlatName(url);
    return IsPlainFileName(name) ? Application::PersistentDataPath() / downloadsFolder / name : std::filesystem::path();
}

// Needs both the record for the address and the file itself, since either can be lost alone. The
// error_code overload keeps a failed file check from throwing; it then counts as no copy.
bool HasCopy(const std::filesystem::path& path, const std::string& url) {
    std::error_code ignored;
    return LastModified::IsStored(url) && std::filesystem::exists(path, ignored);
}

// A damaged copy gives null instead of an error, which makes StartLoading download the picture
// again.
std::shared_ptr<AnimatedTexture> KeptPicture(const std::filesystem::path& file, const std::string& url) {
    try {
        return APNGUtils::CreateHostPicture(ReadFile(file, AnswerBounds::picture), url, /*whenDrawn=*/false);
    } catch (const Error& error) {
        Log::Error("File '{0}' corrupted or unsupported. Only PNG and APNG files are supported. Error: {1}",
                   file.string(), error.Message());
        return nullptr;
    }
}

}  // namespace

DownloadTextureAnimationCommand::DownloadTextureAnimationCommand(std::string url, Callback<const Bytes&> onCompleted)
    : onCompleted(std::move(onCompleted)) {
    this->url = std::move(url);
    maxBodyBytes = AnswerBounds::picture;
}

void DownloadTextureAnimationCommand::ProcessData() {
    // Set before the callback, because OnDownloaded reads it through GetContentDate when it stores
    // the picture.
    contentDate = LastModified::Of(reply);
    onCompleted(reply.body);
    NotifySuccess();
}

// The path is worked out in the initializer list, while the parameter still holds the address; the
// body then moves it away.
DownloadAudioCommand::DownloadAudioCommand(std::string url, Callback<std::shared_ptr<AudioClip>> onCompleted)
    : onCompleted(std::move(onCompleted)), localFilePath(LocalPathOf(url)) {
    this->url = std::move(url);
    maxBodyBytes = AnswerBounds::sound;
}

void DownloadAudioCommand::Execute() {
    if (!HasCopy(localFilePath, url)) return RemoteCommad::Execute();
    Http::Request copy = Http::LocalFile(localFilePath);
    copy.maxBodyBytes = maxBodyBytes;
    Send(std::move(copy), Bind(this, &DownloadAudioCommand::OnLocalFile));
}

void DownloadAudioCommand::OnLocalFile() {
    const auto clip = AssetFiles::DecodeSound(reply.body, url);
    // A copy that no longer decodes is replaced by way of the normal download.
    if (!clip) return RemoteCommad::Execute();
    onCompleted(clip);
    NotifySuccess();
}

void DownloadAudioCommand::ProcessData() {
    const auto clip = AssetFiles::DecodeSound(reply.body, url);
    // Only bytes that decoded are stored, so a broken answer does not become the local copy.
    if (clip && !localFilePath.empty()) AssetFiles::Store(localFilePath, reply.body, url, LastModified::Of(reply));
    onCompleted(clip);
    NotifySuccess();
}

DownloadedAssetData::DownloadedAssetData(std::string url)
    : url(std::move(url)), localFileName(LocalPathOf(this->url)) {}

void DownloadedAssetData::StartLoading() {
    if (isLoading || isLoaded) return;
    isLoading = true;
    InFlight::Hold(*this);
    const auto image = HasCopy(localFileName, url) ? KeptPicture(localFileName, url) : nullptr;
    if (!image) return Download();

    Http::Send({.url = url, .method = Http::Method::Head}, Bind(this, [this, image](Http::Reply& reply) {
                   if (reply.IsOk()) return LastModified::Matches(url, reply) ? SetData(image) : Download();
                   Log::Error("Error while downloading content. Error: " + reply.error);
                   SetData(nullptr);
               }));
}

void DownloadedAssetData::Download() {
    const auto command =
        std::make_shared<DownloadTextureAnimationCommand>(url, Bind(this, &DownloadedAssetData::OnDownloaded));
    if (!command->IsValid()) return SetData(nullptr);
    // Kept before Run, because OnDownloaded takes the content date from it.
    download = command;
    command->onFail += Bind(this, [this] { SetData(nullptr); });
    command->Run();
}

void DownloadedAssetData::OnDownloaded(const Bytes& bytes) {
    Log::Info("Downloading: " + url);
    const auto image = APNGUtils::CreateHostPicture(bytes, url, /*whenDrawn=*/false);
    if (image && !localFileName.empty() &&
        AssetFiles::StorePicture(localFileName, bytes, url, download->GetContentDate())) {
        Guarded(&Preferences::Save, url);
    }
    SetData(image);
}

void DownloadedAssetData::SetData(std::shared_ptr<AnimatedTexture> image) {
    // Held to the end of the method, so that a listener dropping its reference does not destroy
    // this object during the call.
    const auto hold = InFlight::Release(*this);
    data = std::move(image);
    isLoading = false;
    // Means finished, not succeeded: data is null after a failure.
    isLoaded = true;
    // The list is emptied before it is called, so a listener hears of the result once.
    std::exchange(onDataLoaded, {})(*this);
}

const std::shared_ptr<AssetDownloadingManager>& AssetDownloadingManager::Instance() {
    auto& instance = RunLocal<std::shared_ptr<AssetDownloadingManager>>();
    if (!instance) instance = std::make_shared<AssetDownloadingManager>();
    return instance;
}

// An entry that finished without a picture is replaced, so asking again retries it. The returned
// entry may already be loaded, and its listeners already called, so check IsLoaded before waiting
// for onDataLoaded.
std::shared_ptr<DownloadedAssetData> AssetDownloadingManager::GetAsset(const std::string& url) {
    auto& entry = textureCache[url];
    if (!entry || (entry->IsLoaded() && !entry->data)) entry = std::make_shared<DownloadedAssetData>(url);
    entry->StartLoading();
    return entry;
}

}  // namespace Brisko
