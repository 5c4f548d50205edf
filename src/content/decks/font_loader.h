#pragma once

#include <filesystem>
#include <map>

#include "engine/render/font.h"
#include "engine/scene/component.h"
#include "product/brisko.h"

namespace Brisko {

/// Reads bundles beside the main thread and keeps them for the run. A bundle is a font file, and the one object in it
/// goes by the file's name. It also serves from an inactive object.
class AssetBundleManager final : public Component {
public:
    /// Preloads these from the packaged "AssetBundles" folder.
    std::vector<std::string> bundleToLoad;
    void LoadAssetBundles();

    /// Calls exactly one of the two, in a later frame. Requests for a bundle that is being read share that one read.
    void LoadAsset(const std::string& assetBundleName, const std::string& objectNameToLoad,
                   const std::filesystem::path& filePath, Callback<std::shared_ptr<Object>> onSuccess,
                   Callback<> onFail);

private:
    struct Request {
        std::string objectName;
        Callback<std::shared_ptr<Object>> onSuccess;
        Callback<> onFail;
    };
    struct Bundle {
        std::shared_ptr<Font> font;
        std::vector<Request> waiting;
    };

    void Answer(const std::string& key, const std::filesystem::path& filePath, Bytes content);

    std::map<std::string, Bundle> bundles;  // by lower-cased name
};

/// Fetches a font that a deck brings along. The loader need not outlive the request.
class FontLoader {
public:
    explicit FontLoader(Ref<AssetBundleManager> assetBundleManager) : manager(std::move(assetBundleManager)) {}

    /// A failure is logged, and calls nothing.
    void LoadFont(const std::string& deckId, const std::string& fontName, const std::string& fontFileName,
                  Callback<std::shared_ptr<Font>> onFontLoaded) const;

private:
    Ref<AssetBundleManager> manager;
};

}  // namespace Brisko
