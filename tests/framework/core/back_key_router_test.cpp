/*
 * Tests how a press of the back key finds its taker. Takers are registered on layers, a press is
 * offered to the topmost one alone, and its return value says whether it acted or the press should
 * be held for later frames. The fixture feeds Escape, steps frames, and records which takers were
 * asked in each frame as a short text such as "d||". That text shows both who was asked and how
 * often.
 */
#include "framework/core/back_key_router.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class BackKeyRouterTest : public Testing::WorldTest {
protected:
    /// A taker that notes its letter on every key it is handed, and acts on it only once `ready` holds.
    BackKeyRouter::Taker Taker(
        char letter, const std::function<bool()>& ready = [] { return true; }) {
        // The letter is noted before readiness is asked, so a taker that keeps a press waiting
        // shows up again in every frame. Binding to owner ties the taker to that object's
        // lifetime.
        return Bind(&owner, [this, letter, ready] {
            heard += letter;
            return ready();
        });
    }

    /// Who heard the presses, frame by frame, each frame ended by '|'.
    std::string Press(int frames = 1) {
        // Down and up are both fed before the frame is stepped, so a press must be noticed even
        // though the key is already released by then.
        Engine::Input::FeedKeyDown(Engine::Key::Escape);
        Engine::Input::FeedKeyUp(Engine::Key::Escape);
        return Frames(frames);
    }

    std::string Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrames();
            heard += '|';
        }
        // Hands over the record and empties it, so the next reading starts from nothing.
        return std::exchange(heard, "");
    }

    BackKeyRouter& router = BackKeyRouter::Instance();
    Object owner;
    std::string heard;
};

TEST_F(BackKeyRouterTest, ThePressGoesToTheTopmostTakerAloneWhicheverOrderTheyCameIn) {
    const auto menu = Taker('m');
    const auto card = Taker('c');
    const auto footer = Taker('f');
    const auto dialog = Taker('d');
    router.Take(BackKeyRouter::dialogsLayer, dialog);
    router.Take(200, card);
    router.Take(0, menu);
    router.Take(200, footer);  // later on the same layer: above the card
    // Had this second call moved the card to the top of its layer, the card would hear the press
    // before the footer; the releases below show that it does not.
    router.Take(200, card);    // standing already: keeps its place
    // The second frame stays empty: a press that was acted on is neither repeated nor passed down
    // to the takers below.
    EXPECT_EQ(Press(2), "d||");
    router.Release(dialog);
    EXPECT_EQ(Press(), "f|");
    router.Release(footer);
    EXPECT_EQ(Press(), "c|");
    router.Release(card);
    EXPECT_EQ(Press(), "m|");
    EXPECT_EQ(router.TopLayer(), 0);
    router.Release(menu);
    EXPECT_EQ(Press(), "|");
    EXPECT_EQ(router.TopLayer(), std::nullopt);
}

TEST_F(BackKeyRouterTest, ATakerThatIsGoneIsPassedOverAndOneThatLetsGoWhileActingIsNotAskedAgain) {
    const auto menu = Taker('m');
    router.Take(0, menu);
    {
        Object card;
        // The card is destroyed at the end of this block without releasing its taker. The press
        // must skip it and reach the menu.
        router.Take(200, Bind(&card, [] { return true; }));
    }
    EXPECT_EQ(Press(), "m|");

    // Declared before it is assigned because the callback refers to the variable itself in order
    // to release it.
    BackKeyRouter::Taker popup;
    popup = Bind(&owner, [&] {
        heard += 'p';
        // The router must cope with its list changing while a taker runs. Here the taker removes
        // itself and the one below, and the second frame shows that neither is asked.
        router.Release(popup);
        router.Release(menu);
        return true;
    });
    router.Take(BackKeyRouter::dialogsLayer, popup);
    EXPECT_EQ(Press(2), "p||");
    EXPECT_FALSE(router.IsTaking(menu));
}

TEST_F(BackKeyRouterTest, ATakerThatIsNotReadyKeepsThePressUntilItIsForAWhileAndNoLonger) {
    bool ready = false;
    const auto dialog = Taker('d', [&] { return ready; });
    router.Take(0, Taker('m'));
    router.Take(BackKeyRouter::dialogsLayer, dialog);
    // A taker that returns false keeps the press and is asked again each frame. The menu beneath
    // it hears nothing in the meantime.
    EXPECT_EQ(Press(3), "d|d|d|");
    ready = true;
    EXPECT_EQ(Frames(2), "d||") << "acted on once, then the press is spent";

    ready = false;
    Press();
    // Steps just past the hold limit. The letters noted while waiting are thrown away, so what
    // follows shows just what happens after the lapse.
    StepSeconds(static_cast<float>(BackKeyRouter::holdSeconds) + 0.1f);
    heard.clear();
    ready = true;
    EXPECT_EQ(Frames(2), "||") << "a press kept too long lapses";

    ready = false;
    EXPECT_EQ(Press(), "d|");
    // The new taker covers the dialog while the dialog's press is still waiting. The press is then
    // dropped for good: it goes neither to the newcomer nor back to the dialog.
    router.Take(BackKeyRouter::dialogsLayer, Taker('x'));
    ready = true;
    EXPECT_EQ(Frames(2), "||") << "a press is for the screen it came to, not for one that came over it";
    router.Release(dialog);
    EXPECT_EQ(Frames(1), "|") << "nor for the one under it";
}

TEST_F(BackKeyRouterTest, AFieldBeingTypedInKeepsTheEscapeThatEndsItsTypingUnlessItLetsItGoOn) {
    router.Take(BackKeyRouter::dialogsLayer, Taker('d'));
    const auto field = Spawn<Engine::InputField>();
    field->textComponent = Engine::SceneObject::Create("Label", field->Owner())->Add<Engine::Text>();
    field->ActivateInputField();
    ASSERT_TRUE(field->IsFocused());
    // While the field has focus, Escape belongs to it, so the router stays silent even in the
    // frame after.
    EXPECT_EQ(Press(2), "||") << "the press ends the typing and goes no further";
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Press(), "d|") << "the next one goes back";

    // With this set, a single press does both: it ends the typing and also reaches the taker.
    field->escapeGoesBackToo = true;
    field->ActivateInputField();
    EXPECT_EQ(Press(), "d|");
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
