/*
 * Matches the text chosen in a drop-down to a cover sprite and shows it, either on the drop-down's
 * change event or when other code calls DropdownDeckItemSelected directly.
 */
#include "tools/liveshare/deck_chooser.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"

namespace Brisko {

void DeckChooser::OnFirstFrame() {
    if (deckDropdown) deckDropdown->onValueChanged += Bind(this, [this] { DropdownDeckItemSelected(deckDropdown); });
}

void DeckChooser::DropdownDeckItemSelected(const Ref<Dropdown>& dropdown) {
    const std::string chosen = dropdown->ChosenText();
    const std::pair<const char*, const std::shared_ptr<Sprite>*> known[] = {
        {"P1 Deck: Movies", &deck1},     {"P1 Deck: Superstars", &deck2}, {"P1 Deck: WildAnimals", &deck3},
        {"P2 Deck: BucketList", &deck4}, {"P2 Deck: GoodNews", &deck5},
    };
    // The sixth picture stands in for unlisted names and for listed decks whose own sprite is not
    // set. If it is missing as well, the viewer keeps what it shows.
    const std::shared_ptr<Sprite>* cover = &deck6;
    for (const auto& [name, picture] : known) {
        if (chosen == name && *picture) cover = picture;
    }
    if (*cover && deckViewer) deckViewer->sprite = *cover;
}

}  // namespace Brisko
