/*
 * Drives the shelf of shared decks through a faked meeting session and a small two-section config.
 * The meeting status decides whether the section is made at all, so tests set it before they build
 * or rebuild the menu; later changes of role reach the shelf through the session's messages. The
 * provider and the test hold the same session, so a field written in a test is what the menu reads
 * next.
 */
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "menu_fixture.h"

using namespace Brisko;
using Testing::FakeSession;

namespace {

class LiveShareShelfTest : public Testing::MenuTest {
protected:
    LiveShareShelfTest() {
        // BuildMenu passes this same provider to the layout, so the session must be in it before a
        // test builds the menu.
        ComponentsProvider::Shared()->Register(session);
        UseConfig(R"({
            "index": {"default": [{"name": "shared", "type": "static"}, {"name": "my-decks", "type": "static"}]},
            "items": {"shared": {"content-type": "shareplay-decks", "protocol-version": 1},
                      "my-decks": {"content-type": "my-decks"}}})");
        layout->liveShareDecksSectionPrefab = Template<LiveShareDecksSection>([](const Ref<SceneObject>& parent) {
            const auto shelf = Box(parent, {720, 400})->Add<LiveShareDecksSection>();
            shelf->deckScrollList = Row(shelf->Owner());
            shelf->headerImage = Box(shelf->Owner(), {600, 96})->Get<Image>();
            shelf->headerImage->Owner()->SetActive(false);  // out of sight until it has a picture
            shelf->guesserDefaultHeader = Sprite::Create(std::make_shared<Texture>(4, 4));
            shelf->clueGiverDefaultHeader = Sprite::Create(std::make_shared<Texture>(4, 4));
            return shelf;
        });
    }

    // Looks at the first section only, so null means either no shared shelf or one that does not
    // stand first.
    Ref<LiveShareDecksSection> Shelf() const {
        return layout->Sections().empty() ? nullptr : layout->Sections().front().As<LiveShareDecksSection>();
    }

    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
};

TEST_F(LiveShareShelfTest, TheSharedShelfExistsOnlyInAMeetingAndStandsFirst) {
    BuildMenu({Deck("Animals")});
    EXPECT_FALSE(Shelf()) << "outside a meeting";

    session->meeting = Ostrel::MeetingStatus::noParty;
    layout->ReinitSections();
    // The rebuilt sections have no decks until this call. The same deck goes into the first two
    // lists, giving one tile on each shelf and so the 2 below.
    layout->InitDecks({Deck("Animals")}, {Deck("Animals")}, {});
    ASSERT_TRUE(Shelf());
    EXPECT_EQ(Shelf()->Owner()->SiblingIndex(), 0);
    EXPECT_EQ(layout->DeckIcons().size(), 2u) << "the deck on both shelves";
}

TEST_F(LiveShareShelfTest, TheShelfWearsTheLocalPlayersRole) {
    session->meeting = Ostrel::MeetingStatus::partyRunning;
    session->status.isGuesser = true;
    BuildMenu({});
    StepFrames(2);
    const auto shelf = Shelf();
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->headerImage->sprite, shelf->guesserDefaultHeader);

    session->status.isGuesser = false;
    // Writing to the status announces nothing, so the shelf keeps the role it last took. The empty
    // pulse carries no role either; it makes the shelf read the status again.
    EXPECT_TRUE(shelf->IsGuesser()) << "until the next pulse";
    session->MessageGuesserPulse(Ostrel::GuesserPulse{});
    EXPECT_EQ(shelf->headerImage->sprite, shelf->clueGiverDefaultHeader);

    // The status still says clue giver here, so the guesser's picture can only come from the
    // message's first argument.
    session->MessageNewGame(true, {}, false);
    EXPECT_EQ(shelf->headerImage->sprite, shelf->guesserDefaultHeader) << "a new game's role at once";
    EXPECT_TRUE(shelf->headerImage->Owner()->IsActiveSelf());

    // A role with no picture at all leaves the written heading to speak.
    shelf->clueGiverDefaultHeader = nullptr;
    session->MessageNewGame(false, {}, false);
    EXPECT_FALSE(shelf->headerImage->Owner()->IsActiveSelf());
}

TEST_F(LiveShareShelfTest, ARebuiltMenuLeavesTheMeetingWithNoListenerOfTheOldShelf) {
    session->meeting = Ostrel::MeetingStatus::partyRunning;
    BuildMenu({});
    StepFrames(2);
    ASSERT_TRUE(Shelf());
    // Shows that the shelf did subscribe; otherwise the checks after the rebuild would pass with
    // no listener ever added.
    ASSERT_TRUE(session->MessageGuesserPulse);

    session->meeting = Ostrel::MeetingStatus::noMeeting;
    layout->ReinitSections();
    layout->InitDecks({}, {}, {});
    StepFrames(2);
    EXPECT_FALSE(Shelf());
    EXPECT_FALSE(session->MessageGuesserPulse);
    EXPECT_FALSE(session->MessageNewGame);
    EXPECT_FALSE(session->MessageSetToClueGiver);
    // Has no expectation of its own: the dispatch just has to get through with the old shelf gone.
    dispatcher->Dispatch(LiveShareEvent(LiveShareEvent::ENTER_MAIN_MENU));
}

}  // namespace
