/*
 * Brings one remote picture or sound to its receiver through a copy on the device. Execute settles
 * the file name, then runs two tracks side by side: reading a local copy (the cache, then the
 * packaged assets) and, unless the assets are known to be up to date, a HEAD request to the host.
 * Each track fills one optional flag, and CheckReadiness goes on once both are set, either to
 * Finish or to a full download. The subclasses supply the name, the size bound and the decoder.
 */
#include "content/assets/get_asset_commands.h"

#include <algorithm>

#include "content/assets/asset_files.h"
#include "content/assets/assets_hashes.h"
#include "content/images/apng_utils.h"
#include "content/remote/answer_bounds.h"
#include "content/remote/game_statics.h"
#include "content/remote/last_modified.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/run_local.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/files.h"
#include "framework/animation/delayed.h"

namespace Brisko {
namespace {

constexpr int maxConnectionAttemptCount = 3;
constexpr float connectionAttemptDelay = 1;  // seconds

Http::Request Bounded(Http::Request request, std::size_t maxBytes) {
    request.maxBodyBytes = maxBytes;
    return request;
}

}  // namespace

GetAssetCommand::GetAssetCommand(std::string resourceURL, std::string cacheDirectory, bool areAssetsUpToDate)
    : resourceURL(std::move(resourceURL)),
      cacheDirectory(std::move(cacheDirectory)),
      areAssetsUpToDate(areAssetsUpToDate) {}

std::filesystem::path GetAssetCommand::CachePath() const {
    return Application::PersistentDataPath() / cacheDirectory / fileName;
}

void GetAssetCommand::Execute() {
    InFlight::Hold(*this);
    // The server has a say in both names.
    fileName = PreferredFileName();
    // A name is claimed only once it is plain, and the claimed name is tested again below because
    // it may differ. A cache directory such as 'a/b' is tested part by part. On failure nothing
    // has been decoded, so Finish delivers null.
    if (IsPlainFileName(fileName)) fileName = AssetFiles::ClaimName(cacheDirectory, resourceURL, fileName);
    if (!IsPlainFileName(fileName) || !std::ranges::all_of(Split(cacheDirectory, "/"), &IsPlainFileName)) {
        Log::Error("[Asset] '{0}' can't be kept as '{1}' in '{2}'.", resourceURL, fileName, cacheDirectory);
        return Finish();
    }

    filePath = CachePath();
    Log::Info("[Asset] Requested local asset '{0}'.", filePath.string());
    Http::Send(Bounded(Http::LocalFile(filePath), MaxBytes()), Bind(this, &GetAssetCommand::OnCachedCopy));
    if (!areAssetsUpToDate) AskHost();
}

void GetAssetCommand::OnCachedCopy(Http::Reply& reply) {
    if (!reply.IsOk()) return OnCachedCopyDecoded(false);
    // Decoding is most of the asset's cost, and many assets of a config load at once: each takes a thread of its
    // own while the main thread goes on drawing.
    // The command is in flight and holds itself; the pin lets it go on the main thread only.
    const auto decoded = std::make_shared<bool>(false);
    const auto pinned = Pin(this);
    // While the decode runs, hasLocalCopy is still unset, so an early HEAD answer cannot start a
    // download whose own Decode would write the same asset at the same time. The body is moved
    // into the task because the reply belongs to the caller.
    MainThread::RunInBackground([pinned, body = std::move(reply.body), decoded] { *decoded = pinned->Decode(body); },
                                [pinned, decoded] { pinned->OnCachedCopyDecoded(*decoded); });
}

void GetAssetCommand::OnCachedCopyDecoded(bool decoded) {
    if (decoded) {
        hasLocalCopy = true;
        return CheckReadiness();
    }
    Log::Info("[Asset] Local asset not found '{0}'.", filePath.string());
    // filePath moves on to the packaged file here, which is why StoreCopy asks CachePath again for
    // its target.
    filePath = Application::PackagedAssetsPath() / cacheDirectory / fileName;
    Log::Info("[Asset] Requesting local asset in APK '{0}'.", filePath.string());
    Http::Send(Bounded(Http::LocalFile(filePath), MaxBytes()), Bind(this, &GetAssetCommand::OnPackagedCopy));
}

void GetAssetCommand::OnPackagedCopy(Http::Reply& reply) {
    hasLocalCopy = reply.IsOk() && Decode(reply.body);
    CheckReadiness();
}

void GetAssetCommand::AskHost() {
    Log::Info("[Asset] Requested online asset '{0}'. Attempt: {1}", resourceURL, connectionAttemptCount);
    Http::Send({.url = resourceURL, .method = Http::Method::Head}, Bind(this, &GetAssetCommand::OnHead));
}

void GetAssetCommand::OnHead(Http::Reply& reply) {
    if (reply.IsOk()) {
        isCopyCurrent = LastModified::Matches(resourceURL, reply);
    } else if (++connectionAttemptCount < maxConnectionAttemptCount) {
        // With a limit of 3, failures one and two each schedule another HEAD a second later;
        // isCopyCurrent stays unset, so the CheckReadiness call below does nothing yet. The third
        // failure gives up.
        Delayed::Call(connectionAttemptDelay, Bind(this, &GetAssetCommand::AskHost));
    } else {
        Log::Error("[Asset] Error while downloading resource '{0}'. Error: {1}", resourceURL, reply.error);
        Log::Info("[Asset] Using local fallback version for asset '{0}' ({1}).", resourceURL, filePath.string());
        WithholdHash();
        // Giving up counts as up to date, so a local copy is accepted as it is; without one the
        // full download is still tried.
        areAssetsUpToDate = true;
    }
    CheckReadiness();
}

void GetAssetCommand::CheckReadiness() {
    if (areAssetsUpToDate) isCopyCurrent = true;
    // Whichever track ends last passes this line, so at most one download starts. A missing copy
    // leads to a download even when isCopyCurrent is true.
    if (!hasLocalCopy.has_value() || !isCopyCurrent.has_value()) return;
    if (*hasLocalCopy && *isCopyCurrent) return Finish();
    Http::Send({.url = resourceURL, .maxBodyBytes = MaxBytes(), .sharedRoom = RoomInFlight()},
               Bind(this, &GetAssetCommand::OnDownloaded));
}

void GetAssetCommand::OnDownloaded(Http::Reply& reply) {
    if (reply.IsOk() && Decode(reply.body)) {
        // A copy that could not be stored does not spoil the fetch: the decoded asset is still
        // delivered.
        if (!StoreCopy(reply)) WithholdHash();
        return Finish();
    }
    Log::Error("[Asset] Failed to get asset '{0}' from server.", fileName);
    // The flag is set by now, since CheckReadiness sends the download only after both answers. A
    // failed Decode leaves the earlier asset in place, so a local copy is what Finish delivers.
    if (*hasLocalCopy) {
        Log::Info("[Asset] Using local fallback version of asset '{0}'.", fileName);
    } else {
        Log::Error("[Asset] Failed to get local and online version of asset '{0}'.", fileName);
    }
    WithholdHash();
    Finish();
}

bool GetAssetCommand::StoreCopy(const Http::Reply& reply) const {
    const auto store = IsPicture() ? &AssetFiles::StorePicture : &AssetFiles::Store;
    return store(CachePath(), reply.body, resourceURL, LastModified::Of(reply));
}

void GetAssetCommand::WithholdHash() const {
    if (const auto address = GameStatics::SplitAssetAddress(resourceURL))
        AssetsHashesManager::Withhold(address->category);
}

void GetAssetCommand::Finish() {
    Guarded([this] { Deliver(); }, resourceURL);
    NotifySuccess();
}

std::string GetAnimatedTextureCommand::PreferredFileName() const {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole address becomes the
    // name; '.../pics/card.png' gives 'card.png'.
    return resourceURL.substr(resourceURL.rfind('/') + 1);
}

std::size_t GetAnimatedTextureCommand::MaxBytes() const { return AnswerBounds::picture; }

std::shared_ptr<Http::SharedRoom> GetAnimatedTextureCommand::RoomInFlight() const {
    // One picture at its bound, and beside it room for others: all that we ship take 1.3 MB together. A host whose
    // every picture inflates past the bound fills it for as long as it is asked, so it is what such a host costs.
    constexpr std::size_t picturesInFlight = std::size_t{12} << 20;
    // The room is created on the first request and handed to later picture downloads, so they draw
    // together on one bound of 12 * 1048576 = 12582912 bytes.
    auto& room = RunLocal<std::shared_ptr<Http::SharedRoom>>();
    if (!room) room = std::make_shared<Http::SharedRoom>(picturesInFlight);
    return room;
}

std::shared_ptr<AnimatedTexture> GetAnimatedTextureCommand::DecodeAsset(ByteView bytes, bool& leftOut) const {
    // A config's pictures are many, and a menu shows few of them at a time.
    return APNGUtils::CreateHostPicture(bytes, fileName, /*whenDrawn=*/true, &leftOut);
}

std::string GetAudioAssetCommand::PreferredFileName() const { return AssetFiles::FlatName(resourceURL); }

std::size_t GetAudioAssetCommand::MaxBytes() const { return AnswerBounds::sound; }

std::shared_ptr<AudioClip> GetAudioAssetCommand::DecodeAsset(ByteView bytes, bool& /*leftOut*/) const {
    return AssetFiles::DecodeSound(bytes, fileName);
}

}  // namespace Brisko
