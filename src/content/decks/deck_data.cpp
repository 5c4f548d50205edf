/*
 * Merges decks, looks up their localized parts and frees or forgets what was loaded. Tables of
 * member pointers list the values that come from a deck's folder, and one visitor walks them for
 * both merging and clearing, so the two cover the same fields. Clearing puts back the defaults
 * that merging reads as not set. Localized parts are held twice, in a stored list and in a map by
 * language code, and lookups go through the map.
 */
#include "content/decks/deck_data.h"

#include <array>

#include "content/config/event_config.h"
#include "content/images/animated_texture.h"
#include "content/remote/deck_config.h"
#include "framework/collections/collection_extensions.h"
#include "framework/collections/dictionary_extensions.h"

namespace Brisko {
namespace {

// The values that come from a deck's folder.
constexpr std::array folderTexts = {&DeckData::backTexturePath,         &DeckData::promotionURL,
                                    &DeckData::cardCopyFontName,        &DeckData::cardCopyFontFileName,
                                    &DeckData::descriptionCopyFontName, &DeckData::descriptionCopyFontFileName};
// Each table holds fields of one type, as the array's element type is deduced from them. A colour
// added here is both merged and cleared; cardColorEvent is not listed, so a merge leaves it alone
// and ClearLoadData resets it by itself.
constexpr std::array folderColors = {&DeckData::deckTextColor,
                                     &DeckData::deckGridPerspectiveTopTintColor,
                                     &DeckData::deckGridPerspectiveBottomTintColor,
                                     &DeckData::cardColorNormal,
                                     &DeckData::cardColorCorrect,
                                     &DeckData::cardColorPass,
                                     &DeckData::cardColorTimeIsUp,
                                     &DeckData::scoreCardWordLabelTextColorCorrect,
                                     &DeckData::scoreCardWordLabelTextColorPass,
                                     &DeckData::scoreCardBackgroundColor,
                                     &DeckData::scoreCardAssetTintColor,
                                     &DeckData::scoreCardHeaderTintColor};
constexpr std::array folderSizes = {&DeckData::descriptionTopMarginPad, &DeckData::cardCopyFontSizePhone,
                                    &DeckData::cardCopyFontSizePad, &DeckData::descriptionCopyFontSizePhone,
                                    &DeckData::descriptionCopyFontSizePad};
constexpr std::array folderTextStyles = {&DeckData::scoreCardWordLabelTextAttributesCorrect,
                                         &DeckData::cardTextAttributes, &DeckData::descriptionTextAttributes};

template <class T>
void TakeIfSet(T& own, const T& other) {
    // A default value counts as not set, so 0, "" or false never overwrites: a deck with
    // playInOrder true keeps it when the other has false.
    if (other != T()) own = other;
}

// Preferred over the template for colours, which therefore go by their own flag and not by
// comparison with a default.
void TakeIfSet(ColorWrapper& own, const ColorWrapper& other) {
    if (other.inited) own = other;
}

// The visitor must accept member pointers of several types, hence the generic lambdas passed in.
template <class F>
void ForEachFolderValue(F visit) {
    for (const auto field : folderTexts) visit(field);
    for (const auto field : folderColors) visit(field);
    for (const auto field : folderSizes) visit(field);
    for (const auto field : folderTextStyles) visit(field);
    visit(&DeckData::playInOrder);
}

void Free(std::shared_ptr<AnimatedTexture>& picture) {
    // The pointer is emptied before Destroy runs, so a second call does nothing. Destroy runs even
    // if others share the picture.
    if (const auto freed = std::exchange(picture, nullptr)) freed->Destroy();
}

}  // namespace

// The config must not be null. It is moved from last, which relies on parentConfig being declared
// after the ids. An id "a.b.animals" gets the short id "animals"; one without a dot is its own
// short id.
DeckData::DeckData(std::shared_ptr<DeckConfig> config)
    : deckId(config->deckId),
      shortDeckId(ShortIdOf(deckId)),
      deckIdx(config->deckIdx),
      parentConfig(std::move(config)) {}

void DeckData::Merge(const std::shared_ptr<DeckData>& other) {
    if (!other) return Log::Error("Cannot merge a null DeckData");

    ForEachFolderValue([&](auto field) { TakeIfSet(this->*field, (*other).*field); });
    TakeIfSet(customRoundLength, other->customRoundLength);
    TakeIfSet(parentConfig, other->parentConfig);
    // Checked after the values are taken, so a style that fails is dropped whichever of the two
    // decks it came from.
    for (const auto field : folderTextStyles) {
        if (auto& style = this->*field; style && !style->Validate()) style.reset();
    }
    // Only the other deck's stored list is read, not its map. The parts are shared with that deck
    // and not copied, and in the map they replace an own part of the same language.
    for (const auto& localized : other->serializedLocalizedDeckData) {
        CollectionExtensions::AddUnique(serializedLocalizedDeckData, localized);
        localizedDeckData[localized->language] = localized;
    }
}

std::string DeckData::GetTitle(Language language, const ILocalizationStrings& /*strings*/) const {
    const auto localized = GetLocalizedData(language);
    return localized ? localized->title : "";
}

bool DeckData::HasCardsLoaded(Language language) const {
    const auto localized = GetLocalizedData(language);
    // A part can have its title before its cards are read, so finding the language is not enough.
    return localized && localized->IsValid();
}

std::shared_ptr<LocalizedDeckData> DeckData::GetLocalizedData(Language language) const {
    return GetLocalizedData(LanguageUtil::GetLanguageCode(language));
}

std::shared_ptr<LocalizedDeckData> DeckData::GetLocalizedData(const std::string& languageCode) const {
    return GenericHelper::GetElement(localizedDeckData, languageCode);
}

void DeckData::ClearLoadData() {
    ForEachFolderValue([this](auto field) { this->*field = {}; });
    cardColorEvent = {};
    serializedLocalizedDeckData.clear();
}

void DeckData::CleanCachedData() {
    if (cleanCacheLock) return;
    Free(back);
    // The texture paths stay, so the pictures can be loaded again. The cover and its overlays are
    // not touched.
    for (const auto& [code, localized] : localizedDeckData) Free(localized->backOverlay);
}

bool DeckData::isChristmasSpecial() const { return eventDetails && eventDetails->GameplayMode == "jarnick"; }

}  // namespace Brisko
