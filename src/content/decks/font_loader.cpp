/*
 * Loads font files off the main thread, keeps them by name and answers requests for them through
 * callbacks. LoadAsset queues a request, and the first in the queue starts the read; Answer then
 * builds the font and serves the whole queue at once. FontLoader turns a deck's id and font name
 * into such a request.
 */
#include "content/decks/font_loader.h"

#include "content/decks/format/deck_folder.h"
#include "engine/base/log.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/files.h"
#include "framework/data/io_utils.h"

namespace Brisko {
namespace {

std::string Stem(const std::filesystem::path& name) { return name.stem(); }

void LogFontFailure() { Log::Info("Font loading failed!"); }

}  // namespace

void AssetBundleManager::LoadAssetBundles() {
    for (const std::string& name : bundleToLoad) {
        if (!name.empty()) LoadAsset(name, name, IOUtils::GetStreamingAssetsPath("AssetBundles") / name, {}, {});
    }
}

void AssetBundleManager::LoadAsset(const std::string& assetBundleName, const std::string& objectNameToLoad,
                                   const std::filesystem::path& filePath, Callback<std::shared_ptr<Object>> onSuccess,
                                   Callback<> onFail) {
    const std::string key = ToLower(assetBundleName);
    Bundle& bundle = bundles[key];
    bundle.waiting.push_back({objectNameToLoad, std::move(onSuccess), std::move(onFail)});
    // A longer queue means that an answer is already on its way and will serve this request too,
    // from the path of the first one.
    if (bundle.waiting.size() > 1) return;

    const auto content = std::make_shared<Bytes>();
    const Callback<> answer = Bind(this, [=, this] { Answer(key, filePath, std::move(*content)); });
    // A font already kept still answers through a post, so callbacks do not run inside LoadAsset.
    // The content stays empty, and Answer then leaves the font alone.
    if (bundle.font) return MainThread::Post(answer);
    // The background part touches just `content`, not `bundles`. A file that can't be read gives
    // empty bytes, which leave the font null, so a later request tries again.
    MainThread::RunInBackground([=] { *content = IOUtils::SafeLoadFile(filePath).value_or(Bytes()); }, answer);
}

void AssetBundleManager::Answer(const std::string& key, const std::filesystem::path& filePath, Bytes content) {
    Bundle& bundle = bundles[key];
    try {
        if (!content.empty()) bundle.font = std::make_shared<Font>(std::move(content), filePath.filename());
    } catch (const Error& error) {
        Log::Error("Can't load the bundle {0}: {1}", filePath.string(), error.Message());
    }
    // The queue is emptied before any callback runs, so a callback may ask for the same bundle
    // again without changing the list being walked, and its request starts a new round.
    for (const Request& request : std::exchange(bundle.waiting, {})) {
        // Folder, extension and letter case don't count: "Title.otf" answers a request for
        // "title".
        const bool isFound = bundle.font && EqualsIgnoreCase(Stem(bundle.font->name), Stem(request.objectName));
        Guarded([&] { isFound ? request.onSuccess(bundle.font) : request.onFail(); });
    }
}

void FontLoader::LoadFont(const std::string& deckId, const std::string& fontName, const std::string& fontFileName,
                          Callback<std::shared_ptr<Font>> onFontLoaded) const {
    // These two names form the path. fontFileName is merely compared with the loaded font's name,
    // so it needs no such check.
    if (!IsPlainFileName(deckId) || !IsPlainFileName(fontName)) return LogFontFailure();
    const auto deliver = [onFontLoaded](const std::shared_ptr<Object>& object) {
        onFontLoaded(std::dynamic_pointer_cast<Font>(object));
    };
    manager->LoadAsset(fontName, fontFileName, DeckFolder::Of(deckId) / DeckFolder::additions / fontName,
                       Unowned(deliver), &LogFontFailure);
}

}  // namespace Brisko
