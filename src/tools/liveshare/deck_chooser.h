#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "product/brisko.h"

namespace Engine {
class Dropdown;
class Image;
class Sprite;
}  // namespace Engine

namespace Brisko {

/// Shows the cover of the deck chosen in a drop-down of the live-share test scene.
class DeckChooser final : public Component {
public:
    void DropdownDeckItemSelected(const Ref<Dropdown>& dropdown);

    Ref<Dropdown> deckDropdown;
    Ref<Image> deckViewer;
    std::shared_ptr<Sprite> deck1, deck2, deck3, deck4, deck5, deck6;

private:
    void OnFirstFrame() override;
};

}  // namespace Brisko
