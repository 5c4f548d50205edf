#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "content/remote/remote_commad.h"

namespace Engine {
class AudioClip;
}

namespace Brisko {

class AnimatedTexture;

/// Downloads the bytes of one picture.
class DownloadTextureAnimationCommand final : public RemoteCommad {
public:
    DownloadTextureAnimationCommand(std::string url, Callback<const Bytes&> onCompleted);

    const std::string& GetContentDate() const { return contentDate; }

private:
    void ProcessData() override;

    Callback<const Bytes&> onCompleted;
    std::string contentDate;
};

/// Downloads one sound and keeps it; a kept sound is never compared with the host again.
class DownloadAudioCommand final : public RemoteCommad {
public:
    DownloadAudioCommand(std::string url, Callback<std::shared_ptr<AudioClip>> onCompleted);

    void Execute() override;

private:
    void OnLocalFile();
    void ProcessData() override;

    Callback<std::shared_ptr<AudioClip>> onCompleted;
    std::filesystem::path localFilePath;
};

/// One picture of the `AssetDownloadingManager`: read `data` once it `IsLoaded`, or subscribe to `onDataLoaded`.
class DownloadedAssetData final : public Object {
public:
    explicit DownloadedAssetData(std::string url);

    bool IsLoaded() const { return isLoaded; }
    void StartLoading();
    void SetData(std::shared_ptr<AnimatedTexture> image);

    const std::string url;
    /// Raised once.
    CallbackList<DownloadedAssetData&> onDataLoaded;
    /// Null when loading has failed.
    std::shared_ptr<AnimatedTexture> data;

private:
    void Download();
    void OnDownloaded(const Bytes& bytes);

    std::filesystem::path localFileName;
    Ref<DownloadTextureAnimationCommand> download;
    bool isLoading = false;
    bool isLoaded = false;
};

/// Pictures by address, each loaded once a run.
class AssetDownloadingManager final : public Object {
public:
    static const std::shared_ptr<AssetDownloadingManager>& Instance();

    /// Starts loading it unless that has been done; a failed load is tried again.
    std::shared_ptr<DownloadedAssetData> GetAsset(const std::string& url);
    void RemoveFromCache(const std::string& url) { textureCache.erase(url); }

private:
    std::map<std::string, std::shared_ptr<DownloadedAssetData>> textureCache;
};

}  // namespace Brisko
