/*
 * Shows one folder at a time as a grid: a cell that leads up, then the sub-folders, then the
 * pictures. Show rebuilds the grid and queues the pictures without previews. Update takes from
 * that queue the first one in sight, has it decoded in the background and puts the texture into
 * its cell. The queue and isDecoding tie the two together. The caption must be set before Show is
 * called, and onChosen before a picture is tapped.
 */
#include "engine/device/picture_browser.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/device/system_dialog.h"
#include "engine/render/texture.h"
#include "engine/scene/main_thread.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int columns = 3;
constexpr float gap = 10;
// With a content width of 560 this is (560 - 2 * 10) / 3 = 180.
constexpr float cellSide = (SystemDialog::contentWidth - (columns - 1) * gap) / columns;
constexpr float cornerRadius = 20;
constexpr float labelSize = 30;     // pixels, of the font
constexpr int thumbnailSide = 256;  // pixels

constexpr float iconShare = 0.42f;  // of a folder cell's side

struct Listing {
    std::vector<fs::path> folders;   // by name
    std::vector<fs::path> pictures;  // newest first
};

// A folder that can't be opened gives an empty listing, because the iterator then starts at its
// end.
Listing List(const fs::path& folder, const fs::path& top) {
    Listing listing;
    std::vector<std::pair<fs::file_time_type, fs::path>> dated;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.path().filename().string().starts_with('.')) continue;
        const std::string extension = ToLower(entry.path().extension().string());
        if (entry.is_directory(ignored)) {
            // The check is on the resolved path, but the entry's own path is kept, so going up
            // from a linked folder leads back to the folder that holds the link.
            if (const fs::path real = fs::canonical(entry, ignored); !ignored && PictureBrowser::IsInside(real, top)) {
                listing.folders.push_back(entry);
            }
        } else if (entry.is_regular_file(ignored) &&
                   (extension == ".png" || extension == ".jpg" || extension == ".jpeg")) {
            dated.emplace_back(entry.last_write_time(ignored), entry);
        }
    }
    std::ranges::sort(listing.folders);
    // Pictures with the same time are ordered by path, descending.
    std::ranges::sort(dated, std::greater());
    for (auto& [time, path] : dated) listing.pictures.push_back(std::move(path));
    return listing;
}

/// The upright middle square of a picture.
Picture MakeThumbnail(const Bytes& file) {
    const Picture whole = DecodePicture(file);
    using namespace ExifOrientation;
    const int orientation = IsJpeg(file) ? JpegOrientation(file) : topLeft;
    // The four orientations from leftTop on have rows and columns swapped. For rightTop, the pixel
    // at (x, y) of the thumbnail comes from column y and, counted from the bottom, row x of the
    // stored picture.
    const bool transposed = orientation >= leftTop;
    const auto isAny = [orientation](std::initializer_list<int> some) {
        return std::ranges::count(some, orientation) > 0;
    };
    const bool mirrorsX = isAny({topRight, bottomRight, rightBottom, leftBottom});
    const bool mirrorsY = isAny({bottomRight, bottomLeft, rightTop, rightBottom});
    const int side = std::min(whole.width, whole.height);
    // Maps a thumbnail coordinate to the nearest stored pixel of the middle square. A 4000 by 3000
    // picture has a side of 3000, so x runs from 500 + 0 to 500 + 255 * 3000 / 256 = 3488, and
    // backwards if mirrored. A picture smaller than the thumbnail is enlarged by repeating pixels.
    const auto source = [side](int at, int length, bool mirrored) {
        return (length - side) / 2 + (mirrored ? thumbnailSide - 1 - at : at) * side / thumbnailSide;
    };

    auto thumbnail = Picture::Transparent(thumbnailSide, thumbnailSide);
    for (int y = 0; y < thumbnailSide; ++y) {
        for (int x = 0; x < thumbnailSide; ++x) {
            const std::size_t from = whole.Offset(source(transposed ? y : x, whole.width, mirrorsX),
                                                  source(transposed ? x : y, whole.height, mirrorsY));
            std::copy_n(&whole.rgba[from], 4, &thumbnail.rgba[thumbnail.Offset(x, y)]);
        }
    }
    return thumbnail;
}

}  // namespace

// Compares whole path elements, not characters: "/a/bc" is not inside "/a/b", since the comparison
// stops at "b" before the end of `top`. Links are not resolved here, hence the need for canonical
// paths.
bool PictureBrowser::IsInside(const fs::path& folder, const fs::path& top) {
    const auto [end, inTop] = std::mismatch(folder.begin(), folder.end(), top.begin(), top.end());
    return inTop == top.end();
}

void PictureBrowser::OnCreate() {
    Owner()->Add<Image>()->color = Color::Clear();  // takes the drags between the cells
    Owner()->Add<Mask>(cornerRadius);
    scroll = Owner()->Add<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = SceneObject::Create("Content", Owner());
    // Anchored and pivoted at the top edge, the content grows downwards as rows are added; its
    // height comes from the fitter below.
    scroll->content->SetAnchors({0, 1}, {1, 1});
    scroll->content->SetPivot({0.5f, 1});
    const auto grid = scroll->content->Add<GridLayoutGroup>();
    grid->cellSize = Vec2(cellSide);
    grid->spacing = Vec2(gap);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    scroll->content->Add<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

void PictureBrowser::Show(const fs::path& folder) {
    // Keeps Update from decoding pictures of the folder that is being left. A decode already under
    // way still finishes, and finds its image gone.
    undecoded.clear();
    for (const auto& cell : scroll->content->Children()) {
        cell->SetActive(false);
        cell->Destroy();
    }
    scroll->StopMovement();
    scroll->content->SetAnchoredPosition({});
    // A root such as "/" has no file name, so the whole path is shown.
    caption->text = folder.has_filename() ? folder.filename() : folder;

    const DialogStyle& style = SystemDialog::Style();
    if (folder != top && folder.has_relative_path()) {
        AddFolder(SystemDialog::Say("Up", "Subir"), style.upIcon, folder.parent_path());
    }
    const Listing listing = List(folder, top);
    for (const fs::path& path : listing.folders) AddFolder(path.filename(), style.folderIcon, path);
    for (const fs::path& path : listing.pictures) {
        auto cell = AddCell(path.filename(), Bind(this, [this, path] { onChosen(path); }));
        const auto image = SystemDialog::AddFilling(cell, "Thumbnail")->Add<RawImage>();
        image->cornerRadius = cornerRadius;
        // Stays off until the texture is there, so that the name underneath shows meanwhile, and
        // for good if decoding fails.
        image->SetEnabled(false);
        undecoded.push_back({path, image});
    }
}

void PictureBrowser::AddFolder(const std::string& label, const std::shared_ptr<Sprite>& icon, const fs::path& folder) {
    const auto cell = AddCell(label, Bind(this, [this, folder] { Show(folder); }));
    // Without an icon the label keeps filling the whole cell.
    if (!icon) return;
    // The name takes the lower part of the cell, the picture of a folder the upper.
    const auto text = cell->GetInChildren<Text>();
    text->Owner()->SetAnchors({0, 0}, {1, 0.45f});
    const auto picture = SceneObject::Create("Icon", cell)->Add<Image>();
    picture->sprite = icon;
    picture->preserveAspect = true;
    picture->color = SystemDialog::Style().text;
    // Both anchors are one point, so the size delta is the icon's full size: 180 * 0.42 = 75.6,
    // centred at 68% of the height.
    picture->Owner()->SetAnchors({0.5f, 0.68f}, {0.5f, 0.68f});
    picture->Owner()->SetSizeDelta(Vec2(cellSide * iconShare));
}

Ref<SceneObject> PictureBrowser::AddCell(const std::string& label, Callback<> onClick) {
    auto cell = SceneObject::Create(label, scroll->content);
    const auto face = cell->Add<Image>();
    face->color = SystemDialog::Style().quietButton;
    face->cornerRadius = cornerRadius;
    cell->Add<Button>()->onClick = std::move(onClick);
    SystemDialog::AddLabel(cell, label, labelSize);
    return cell;
}

void PictureBrowser::Update() {
    if (isDecoding) return;
    // Cells out of sight stay queued until they are scrolled into view, so a large folder costs no
    // more decoding than what is looked at.
    const auto next = std::ranges::find_if(undecoded, [view = Owner()->WorldBounds()](const Thumbnail& thumbnail) {
        return thumbnail.image->Owner()->WorldBounds().Overlaps(view);
    });
    if (next == undecoded.end()) return;

    isDecoding = true;
    // Shared by the two callbacks: the background one fills it, the main-thread one takes the
    // pixels out. It stays empty after an error, which is how the failure is passed on.
    const auto picture = std::make_shared<Picture>();
    const auto decode = [picture, file = next->file] {
        try {
            *picture = MakeThumbnail(ReadFile(file));
        } catch (const Error& error) {
            Log::Info("There is no preview of {0}: {1}", file.string(), error.Message());
        }
    };
    const Callback<> show = Bind(this, [this, picture, image = next->image] {
        // Cleared before the early return, or a failed or outdated preview would stop all later
        // ones.
        isDecoding = false;
        if (!image || picture->rgba.empty()) return;
        image->texture = std::make_shared<Texture>(picture->width, picture->height, std::move(picture->rgba));
        image->SetEnabled(true);
    });
    MainThread::RunInBackground(decode, show);
    // Last, because both callbacks copy from this entry. It goes whether or not decoding succeeds,
    // so a broken picture is not tried again until the folder is shown anew.
    undecoded.erase(next);
}

}  // namespace Engine
