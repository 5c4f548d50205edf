#pragma once

#include <filesystem>
#include <vector>

#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Engine {

class Sprite;

/// Fills its object with a scrolling grid of one folder's pictures and sub-folders.
class PictureBrowser final : public Component {
public:
    void Show(const std::filesystem::path& folder);
    /// Whether a canonical folder is `top` or lies below it.
    static bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& top);

    Callback<const std::filesystem::path&> onChosen;
    /// Where it says which folder it shows.
    Ref<Text> caption;
    /// The highest folder it shows, canonical; it never leads above it, nor into a link that points out of it.
    std::filesystem::path top = "/";

private:
    struct Thumbnail {
        std::filesystem::path file;
        Ref<RawImage> image;
    };

    void OnCreate() override;
    /// Decodes the pictures that are in sight, one at a time and off the main thread.
    void Update() override;
    Ref<SceneObject> AddCell(const std::string& label, Callback<> onClick);
    void AddFolder(const std::string& label, const std::shared_ptr<Sprite>& icon, const std::filesystem::path& folder);

    Ref<ScrollRect> scroll;
    std::vector<Thumbnail> undecoded;
    bool isDecoding = false;
};

}  // namespace Engine
