/*
 * Builds a menu out of plain boxes, so that tests can run the real layout manager without finished
 * prefabs. The constructor gives the layout templates made from the static helpers; UseConfig then
 * says which sections there are, and BuildMenu creates them and hands out the decks. The config
 * therefore has to be set before the menu is built. The faked session is not registered here, so a
 * test that needs a meeting does that itself.
 */
#pragma once

#include "content/config/content_items_config.h"
#include "content/remote/deck_config.h"
#include "engine/ui/layout_group.h"
#include "framework/animation/action_manager.h"
#include "menu/layout/deck_sections.h"
#include "menu/layout/ui_layout_manager.h"
#include "menu/sections/sections_fixture.h"
#include "menu/tiles/freezable_scroll_rect.h"
#include "menu/tiles/ui_deck_icon.h"
#include "menu/ui_main_menu_manager_scroll_rect.h"
#include "product/live_share_session.h"

namespace Testing {

/// The meeting as the menu sees it, in whatever state a test sets.
class FakeSession final : public Engine::Object, public Ostrel::ILiveShareSession {
public:
    // Read from the same status that GetLiveShareStatus returns, so the two answers cannot
    // disagree.
    Ostrel::LiveShareState State() const override { return status.state; }
    Ostrel::LiveShareStatus GetLiveShareStatus() const override { return status; }
    int GetLiveShareMeetingStatus() const override { return meeting; }

    // Tests write these two fields directly. The getters read them on each call, so a change is
    // seen at once, but no message goes out with it.
    Ostrel::LiveShareStatus status;
    int meeting = Ostrel::MeetingStatus::noMeeting;
};

/// A menu of plain boxes: the layout manager with templates of the player's shelf, deck shelves and tiles, over a
/// list of the menu's size, and decks to put on it.
class MenuTest : public SectionsTest {
protected:
    using DeckList = Brisko::UILayoutManager::DeckList;

    static Engine::Ref<Brisko::DeckScrollList> Row(const Engine::Ref<Engine::SceneObject>& parent) {
        const auto row = Box(parent, {720, 300});
        const auto list = row->Add<Brisko::DeckScrollList>();
        const auto grid = Engine::SceneObject::Create("Decks", row);
        // The grid is both the list's container and the content that scrolls, so what is placed in
        // the container moves with the row.
        list->container = grid->Add<Engine::GridLayoutGroup>();
        list->scroll = row->Add<Brisko::FreezableScrollRect>();
        list->scroll->content = grid;
        return list;
    }

    // Much larger than the slot but of nearly the same shape: 184 / 540 and 280 / 820 are both
    // about 0.34, so one even scale fits a tile to its slot.
    static Engine::Ref<Brisko::UIDeckIcon> Tile(const Engine::Ref<Engine::SceneObject>& parent) {
        return Box(parent, {540, 820})->Add<Brisko::UIDeckIcon>();
    }

    static Engine::Ref<Brisko::UIDeckContainer> Slot(const Engine::Ref<Engine::SceneObject>& parent) {
        return Box(parent, {184, 280})->Add<Brisko::UIDeckContainer>();
    }

    MenuTest() {
        Spawn<Norvane::ActionManager>();
        layout->layout = Engine::SceneObject::Create("Sections", list->Owner());
        // The sections' parent is also what the list scrolls, so the sections move together.
        list->content = layout->layout;
        layout->deckContainerPrefab = Engine::Template<Brisko::UIDeckContainer>(&Slot);
        layout->deckIconPrefab = Engine::Template<Brisko::UIDeckIcon>(&Tile);
        layout->myDecksSectionPrefab = Engine::Template<Brisko::MyDecksSection>([](const auto& parent) {
            // The parent's type is deduced here, which makes the call depend on a template
            // argument, so Add has to be marked with the word template.
            const auto shelf = Box(parent, {720, 400})->template Add<Brisko::MyDecksSection>();
            shelf->deckScrollList = Row(shelf->Owner());
            shelf->decksGrid = shelf->deckScrollList->container;
            return shelf;
        });
        layout->deckSectionPrefab = Engine::Template<Brisko::DecksSection>([](const auto& parent) {
            const auto shelf = Box(parent, {720, 400})->template Add<Brisko::DecksSection>();
            shelf->deckListContainer = shelf->Owner();
            // The row is handed over as a template and not ready made as on the player's shelf, so
            // this section makes its own rows.
            shelf->deckScrollListPrefab = Engine::Template<Brisko::DeckScrollList>(&Row);
            shelf->deckContainerPrefab = Engine::Template<Brisko::UIDeckContainer>(&Slot);
            shelf->deckIconPrefab = Engine::Template<Brisko::UIDeckIcon>(&Tile);
            return shelf;
        });
    }

    /// A deck of the catalogue with this short id.
    static std::shared_ptr<Brisko::DeckData> Deck(const std::string& shortId) {
        auto config = std::make_shared<Brisko::DeckConfig>();
        config->deckId = "com.brisko.decks." + shortId;
        return std::make_shared<Brisko::DeckData>(config);
    }

    // Replaces the config as a whole; nothing from an earlier one is merged in.
    void UseConfig(std::string_view json) {
        gameData->contentItemsConfig = Brisko::ParseConfig<Brisko::ContentItemsConfig>(json);
    }

    /// Builds the menu with these decks as the player's, and lets the sections load.
    void BuildMenu(const DeckList& owned) {
        layout->Init(Brisko::ComponentsProvider::Shared());
        layout->InitDecks(owned, {}, {});
    }

    // Compares only the start of each name and keeps the order of the events, so tests can match
    // the result as a sequence.
    std::vector<std::string> Named(const std::vector<std::string>& all, const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& name : all) {
            if (name.starts_with(prefix)) found.push_back(name);
        }
        return found;
    }

    // Has to stay above layout, whose initialiser reads it: members are initialised in the order
    // they are declared.
    Engine::Ref<Brisko::UIMainMenuManagerScrollRect> list =
        Box(canvas, {720, 1280})->Add<Brisko::UIMainMenuManagerScrollRect>();
    Engine::Ref<Brisko::UILayoutManager> layout = list->Owner()->Parent()->Add<Brisko::UILayoutManager>();
};

inline constexpr const char* myDecksOnly = R"({
    "index": {"default": [{"name": "my-decks", "type": "static"}]},
    "items": {"my-decks": {"content-type": "my-decks"}}
})";

}  // namespace Testing
