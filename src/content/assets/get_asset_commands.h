#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http.h"
#include "framework/core/base_command.h"
#include "product/brisko.h"

namespace Engine {
class AudioClip;
}

namespace Brisko {

class AnimatedTexture;

/// Fetches one picture or sound of a config through its copy on the device. The host is asked only when the asset's
/// category has changed or there is no usable copy. It always succeeds; what cannot be had is delivered as null.
class GetAssetCommand : public BaseCommand {
public:
    bool IsValid() override { return !resourceURL.empty(); }
    void Execute() override;

protected:
    /// `cacheDirectory` is relative to the persistent data folder, and to the packaged assets.
    GetAssetCommand(std::string resourceURL, std::string cacheDirectory, bool areAssetsUpToDate);

    /// The name that its copy gets unless another address has it.
    virtual std::string PreferredFileName() const = 0;
    /// The longest file of this kind that is taken in, from the host or from a copy.
    virtual std::size_t MaxBytes() const = 0;
    /// Takes the bytes as the asset; false, with the earlier asset kept, when they do not decode. The first copy,
    /// the one kept on the device, is decoded on a thread of its own while the command waits.
    virtual bool Decode(ByteView bytes) = 0;
    virtual void Deliver() = 0;
    /// Whether its copies are kept within the budget of the host's pictures on the disk.
    virtual bool IsPicture() const { return false; }
    /// What the downloads of its kind may hold together while they arrive; none for no bound beside their own.
    virtual std::shared_ptr<Http::SharedRoom> RoomInFlight() const { return nullptr; }

    const std::string resourceURL;
    std::string fileName;

private:
    void OnCachedCopy(Http::Reply& reply);
    void OnCachedCopyDecoded(bool decoded);
    void OnPackagedCopy(Http::Reply& reply);
    void AskHost();
    void OnHead(Http::Reply& reply);
    void CheckReadiness();
    void OnDownloaded(Http::Reply& reply);
    void WithholdHash() const;
    /// False, after logging why, when no copy was kept.
    bool StoreCopy(const Http::Reply& reply) const;
    void Finish();
    std::filesystem::path CachePath() const;

    const std::string cacheDirectory;
    bool areAssetsUpToDate;
    std::filesystem::path filePath;  // the local file that is being read
    int connectionAttemptCount = 0;
    // Each is unset until its answer is in.
    std::optional<bool> hasLocalCopy;
    std::optional<bool> isCopyCurrent;
};

/// A fetch that hands its asset, or null, to one receiver.
template <class Asset>
class GetTypedAssetCommand : public GetAssetCommand {
public:
    GetTypedAssetCommand(std::string resourceURL, std::string cacheDirectory, bool areAssetsUpToDate,
                         Callback<std::shared_ptr<Asset>> onAssetReady)
        : GetAssetCommand(std::move(resourceURL), std::move(cacheDirectory), areAssetsUpToDate),
          onAssetReady(std::move(onAssetReady)) {}

protected:
    /// The asset that the bytes hold, or null. `leftOut` is set where they hold one that there is no room for: it is
    /// then delivered as null, and not looked for anywhere else.
    virtual std::shared_ptr<Asset> DecodeAsset(ByteView bytes, bool& leftOut) const = 0;

private:
    bool Decode(ByteView bytes) final {
        bool leftOut = false;
        auto decoded = DecodeAsset(bytes, leftOut);
        if (decoded) asset = decoded;
        return decoded != nullptr || leftOut;
    }
    void Deliver() final { onAssetReady(std::move(asset)); }

    Callback<std::shared_ptr<Asset>> onAssetReady;
    std::shared_ptr<Asset> asset;
};

class GetAnimatedTextureCommand final : public GetTypedAssetCommand<AnimatedTexture> {
public:
    using GetTypedAssetCommand::GetTypedAssetCommand;

private:
    std::string PreferredFileName() const override;
    std::size_t MaxBytes() const override;
    bool IsPicture() const override { return true; }
    std::shared_ptr<Http::SharedRoom> RoomInFlight() const override;
    std::shared_ptr<AnimatedTexture> DecodeAsset(ByteView bytes, bool& leftOut) const override;
};

class GetAudioAssetCommand final : public GetTypedAssetCommand<AudioClip> {
public:
    using GetTypedAssetCommand::GetTypedAssetCommand;

private:
    std::string PreferredFileName() const override;
    std::size_t MaxBytes() const override;
    std::shared_ptr<AudioClip> DecodeAsset(ByteView bytes, bool& leftOut) const override;
};

}  // namespace Brisko
