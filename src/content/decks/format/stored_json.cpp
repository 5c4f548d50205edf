/*
 * Turns deck records, custom decks and content versions into JSON text and back. Each record type
 * has one Fields overload that names its keys and passes its fields to a visitor; ToJson and
 * FromJson supply that visitor and call themselves for nested values. Paths marked with
 * InDataFolder pass through ToStored on the way out and FromStored on the way in. The Write and
 * Read overloads at the end are the entry points.
 */
#include "content/decks/format/stored_json.h"

#include <algorithm>
#include <climits>

#include "engine/base/application.h"
#include "engine/storage/json.h"

namespace Brisko::StoredJson {
namespace {

namespace fs = std::filesystem;

// Ignores const, so the same Fields overload takes the const record that ToJson writes and the
// mutable one that FromJson fills.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

/// A path to a file of the data folder, which is stored relative to the folder so that it still leads to its file once
/// the folder has moved, been copied elsewhere or come back from a backup.
template <class Text>
struct InDataFolder {
    // A reference, so that FromJson can assign through the wrapper to the record's own field. The
    // field may be a string or an optional string, const or not.
    Text& path;
};
template <class Text>
InDataFolder(Text&) -> InDataFolder<Text>;

/// The part of `path` below `folder`, or nothing when it lies elsewhere.
std::optional<fs::path> Below(const fs::path& folder, const fs::path& path) {
    // Works on the text of the paths alone, without looking at the disk. With the folder
    // "/data/app", "/data/app/x/../d1/back.png" gives "d1/back.png", while "/data/other/a.png"
    // gives "../other/a.png" and so nothing. The folder itself gives ".", which is turned down as
    // well.
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return relative;
}

// Paths that are empty, already relative or outside the data folder are written unchanged.
std::string ToStored(const std::string& path) {
    if (!fs::path(path).is_absolute()) return path;
    const auto relative = Below(Application::PersistentDataPath(), path);
    return relative ? relative->generic_string() : path;
}

/// Earlier versions stored the full path, into whichever folder the data lay in then. Such a path is found again in
/// the current folder by the longest tail of it that names something there; one that names nothing stays as it was.
/// Only the tails that a path in the folder can hold are tried, since a deck's package may bring a "data.json" of its
/// own, whose text of very many folders would otherwise cost their square.
std::string FromStored(const std::string& stored) {
    // Joined to the folder, an empty path would turn into the folder itself, so "no file" has to
    // be kept apart here.
    if (stored.empty()) return stored;
    const fs::path folder = Application::PersistentDataPath();
    const fs::path path(stored);
    if (path.is_relative()) return (folder / path).lexically_normal().string();
    if (Below(folder, path)) return stored;
    // Without its root the old path can be joined to the current folder; an absolute path on the
    // right of "/" would replace the folder instead.
    const std::string below = path.relative_path().generic_string();
    // The longest tail that fits in PATH_MAX together with the folder and one slash. The inner
    // minimum keeps the unsigned subtraction from wrapping when the folder alone is too long.
    const std::size_t room = PATH_MAX - std::min<std::size_t>(PATH_MAX, folder.native().size() + 1);
    std::size_t start = 0;
    if (below.size() > room) {
        // The search begins at the slash that would leave exactly `room` characters behind it.
        // With 10 characters and room for 4 that is index 5, and a slash there leaves the tail
        // from 6 to 9. Without a slash from there on, even the last name is too long.
        const std::size_t slash = below.find('/', below.size() - room - 1);
        if (slash == std::string::npos) return stored;
        start = slash + 1;
    }
    // Each round drops one leading folder, so the first hit is the longest tail.
    // "/old/files/d1/back.png" is tried as "old/files/d1/back.png", "files/d1/back.png",
    // "d1/back.png" and "back.png".
    while (start < below.size()) {
        // After a doubled slash the tail would begin with "/", and joining it would discard the
        // folder.
        if (below[start] != '/') {
            const fs::path candidate = folder / below.substr(start);
            std::error_code ignored;
            // A tail with ".." in it may name an existing file outside the folder, so existence
            // alone is not enough.
            if (fs::exists(candidate, ignored) && Below(folder, candidate)) return candidate.string();
        }
        const std::size_t slash = below.find('/', start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return stored;
}

// The stored fields of each record, in file order. One list serves for writing and for reading.

void Fields(Is<Color> auto& record, auto visit) {
    // The keys are the stored format. FromJson skips a key it does not find, so after a renaming
    // the values in existing files would no longer be read.
    visit("r", record.r);
    visit("g", record.g);
    visit("b", record.b);
    visit("a", record.a);
}

void Fields(Is<Vec2> auto& record, auto visit) {
    visit("x", record.x);
    visit("y", record.y);
}

void Fields(Is<Vec3> auto& record, auto visit) {
    visit("x", record.x);
    visit("y", record.y);
    visit("z", record.z);
}

void Fields(Is<ColorWrapper> auto& record, auto visit) {
    visit("color", record.color);
    visit("inited", record.inited);
}

void Fields(Is<ColorSetData> auto& record, auto visit) {
    visit("foregroundColor", record.foregroundColor);
    visit("shadowColor", record.shadowColor);
    visit("shadowBlurRadius", record.shadowBlurRadius);
    visit("strokeColor", record.strokeColor);
    visit("strokeWidth", record.strokeWidth);
}

void Fields(Is<LocalizedDeckData> auto& record, auto visit) {
    // The cards and the loaded overlay picture have no entry here, so they are not stored with the
    // record.
    visit("backOverlayTexturePath", InDataFolder{record.backOverlayTexturePath});
    visit("title", record.title);
    visit("deckDescription", record.deckDescription);
    visit("language", record.language);
}

void Fields(Is<DeckData> auto& record, auto visit) {
    visit("deckId", record.deckId);
    visit("deckIdx", record.deckIdx);
    // The paths are stored, but not the loaded pictures `back` and `banner`. A field without an
    // entry in this list is neither written nor read.
    visit("backTexturePath", InDataFolder{record.backTexturePath});
    visit("bannerTexturePath", InDataFolder{record.bannerTexturePath});
    visit("deckTextColor", record.deckTextColor);
    visit("customRoundLength", record.customRoundLength);
    visit("playInOrder", record.playInOrder);
    visit("deckGridPerspectiveTopTintColor", record.deckGridPerspectiveTopTintColor);
    visit("deckGridPerspectiveBottomTintColor", record.deckGridPerspectiveBottomTintColor);
    visit("cardColorNormal", record.cardColorNormal);
    visit("cardColorCorrect", record.cardColorCorrect);
    visit("cardColorPass", record.cardColorPass);
    visit("cardColorTimeIsUp", record.cardColorTimeIsUp);
    visit("cardColorEvent", record.cardColorEvent);
    visit("scoreCardWordLabelTextColorCorrect", record.scoreCardWordLabelTextColorCorrect);
    visit("scoreCardWordLabelTextColorPass", record.scoreCardWordLabelTextColorPass);
    visit("scoreCardBackgroundColor", record.scoreCardBackgroundColor);
    visit("scoreCardAssetTintColor", record.scoreCardAssetTintColor);
    visit("scoreCardHeaderTintColor", record.scoreCardHeaderTintColor);
    visit("descriptionTopMarginPad", record.descriptionTopMarginPad);
    visit("promotionURL", record.promotionURL);
    visit("cardCopyFontName", record.cardCopyFontName);
    visit("cardCopyFontFileName", record.cardCopyFontFileName);
    visit("cardCopyFontSizePad", record.cardCopyFontSizePad);
    visit("descriptionCopyFontName", record.descriptionCopyFontName);
    visit("descriptionCopyFontFileName", record.descriptionCopyFontFileName);
    visit("descriptionCopyFontSizePad", record.descriptionCopyFontSizePad);
    visit("scoreCardWordLabelTextAttributesCorrect", record.scoreCardWordLabelTextAttributesCorrect);
    visit("cardTextAttributes", record.cardTextAttributes);
    visit("descriptionTextAttributes", record.descriptionTextAttributes);
    visit("serializedLocalizedDeckData", record.serializedLocalizedDeckData);
    visit("shortDeckId", record.shortDeckId);
}

void Fields(Is<CustomCard> auto& record, auto visit) { visit("text", record.text); }

void Fields(Is<CustomDeckSerializedData> auto& record, auto visit) {
    visit("title", record.title);
    visit("description", record.description);
    visit("isCustomDescription", record.isCustomDescription);
    visit("cards", record.cards);
    visit("hasCards", record.hasCards);
    visit("customCoverPath", InDataFolder{record.customCoverPath});
    visit("isCustomCover", record.isCustomCover);
    visit("customCoverPosition", record.customCoverPosition);
    visit("customCoverRotation", record.customCoverRotation);
    visit("customCoverScale", record.customCoverScale);
}

void Fields(Is<ContentVersionData> auto& record, auto visit) {
    visit("deckId", record.deckId);
    visit("contentVersion", record.contentVersion);
}

void Fields(Is<ContentVersionList> auto& record, auto visit) { visit("versionList", record.versionList); }

// These concepts sort a type into the branches of ToJson and FromJson. A type that fits none of
// them is taken for a record and needs a Fields overload.
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::same_as<T, std::string>;
template <class T>
concept Optional = Is<T, std::optional<typename T::value_type>>;
template <class T>
concept Shared = Is<T, std::shared_ptr<typename T::element_type>>;
template <class T>
concept List = Is<T, std::vector<typename T::value_type>>;
template <class T>
concept DataPath = Is<T, InDataFolder<std::remove_reference_t<decltype(std::declval<T>().path)>>>;

template <class T>
Json ToJson(const T& value) {
    // Paths are tested first, because the wrapper fits no other concept and would end up in the
    // record branch, for which it has no Fields.
    if constexpr (DataPath<T>) {
        if constexpr (Optional<std::remove_reference_t<decltype(value.path)>>)
            return ToStored(value.path.value_or(""));
        else
            return ToStored(value.path);
    } else if constexpr (Scalar<T>) {
        return value;
    } else if constexpr (Optional<T>) {
        // An empty optional is written as a default value, so it holds that value after being read
        // back.
        return ToJson(value.value_or(typename T::value_type()));
    } else if constexpr (Shared<T>) {
        // The pointer must not be null here.
        return ToJson(*value);
    } else if constexpr (List<T>) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(ToJson(element));
        return list;
    } else {
        Json object = Json::object();
        Fields(value, [&](const char* key, const auto& field) { object[key] = ToJson(field); });
        return object;
    }
}

template <class T>
void FromJson(const Json& json, T& value) {
    const auto require = [](bool holds, const char* what) {
        if (!holds) throw Error(ErrorKind::Format, Format("{0} was expected.", what));
    };
    if constexpr (DataPath<T>) {
        std::string stored;
        json.get_to(stored);
        value.path = FromStored(stored);
    } else if constexpr (std::same_as<T, int>) {
        // Read as a double first, so a number such as 1e12, too large for an int, reaches
        // SaturateTo before it becomes one.
        value = SaturateTo(json.get<double>());
    } else if constexpr (Scalar<T>) {
        json.get_to(value);
    } else if constexpr (Optional<T>) {
        FromJson(json, value.emplace());
    } else if constexpr (Shared<T>) {
        // A new object is made and then filled, so one that the pointer shared with others before
        // is not changed.
        FromJson(json, *(value = std::make_shared<typename T::element_type>()));
    } else if constexpr (List<T>) {
        require(json.is_array(), "A list");
        // Elements are appended to those already there: a stored list of two read into a list of
        // one gives three.
        for (const Json& element : json) FromJson(element, value.emplace_back());
    } else {
        require(json.is_object(), "An object");
        // The forwarding reference is needed because Fields passes ordinary fields as lvalues but
        // the InDataFolder wrappers as temporaries.
        Fields(value, [&](const char* key, auto&& field) {
            // A missing key leaves the field at the value it had, so files written before a field
            // was added can still be read.
            if (const Json* member = FindMember(json, key)) FromJson(*member, field);
        });
    }
}

}  // namespace

std::string Write(const DeckData& deck) { return WriteJson(ToJson(deck)); }
std::string Write(const CustomDeckSerializedData& deck) { return WriteJson(ToJson(deck)); }
std::string Write(const ContentVersionList& versions) { return WriteJson(ToJson(versions)); }

// The text is parsed before the record is touched, but the fields are then filled one by one. When
// a later value has the wrong type and Read throws, the earlier fields already hold their new
// values.
void Read(std::string_view text, DeckData& deck) { FromJson(ParseJson(text), deck); }
void Read(std::string_view text, CustomDeckSerializedData& deck) { FromJson(ParseJson(text), deck); }
void Read(std::string_view text, ContentVersionList& versions) { FromJson(ParseJson(text), versions); }

}  // namespace Brisko::StoredJson
