/*
 * Checks the settings card and the menu around it: the sound switches, the footer cards' fit in a
 * wide window, the back key and the popup's sounds. Scripts drive the game to the place in
 * question, and the checks then read the scene, the mixed audio or the player's text output. Sound
 * is judged by listening to the mixer for a while, so a test sets the levels first and measures
 * afterwards.
 */
#include <sstream>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "framework/ui/sound/sound_manager.h"
#include "gameplay/ui_card.h"
#include "menu/ui_main_menu_manager.h"
#include "product/sound_id.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

class SettingsCardTest : public Testing::WorldTest {
protected:
    /// The loudest sample that the mixer gives out over these seconds.
    float LoudestOver(float seconds) {
        float loudest = 0;
        // Kept in a variable because the same handler must be removed again below. It writes to a
        // local by reference, so it may not stay subscribed after the return.
        const auto tap = Unowned([&](std::span<const float> block) {
            // Samples swing both ways, so the size counts: -0.3 is as loud as 0.3.
            for (const float sample : block) loudest = std::max(loudest, std::abs(sample));
        });
        AudioOutput::Current().onMixed += tap;
        StepSeconds(seconds);
        AudioOutput::Current().onMixed -= tap;
        return loudest;
    }

    std::ostringstream output;
};

// Silence is tested against a far smaller limit, 1e-6, so a faint leak between the two fails both
// kinds of check.
constexpr float audible = 0.01f;

TEST_F(SettingsCardTest, TheSwitchesSilenceTheMenuMusicAndTheRoundsCards) {
    Testing::GamePlayer player(output);
    player.Play(std::string(Testing::firstLaunchToMenu) + Testing::menuToTheSettingsCard);
    std::vector<Ref<AudioSource>> sources;
    // Inactive objects are included, since a source on a hidden panel may play later and needs its
    // group as well.
    for (const auto& root : world->Roots()) {
        for (const auto& source : root->GetAllInChildren<AudioSource>(Inactive::Include)) sources.push_back(source);
    }
    // Keeps the loop below from passing with next to nothing to look at.
    ASSERT_GE(sources.size(), 4u);
    for (const auto& source : sources) {
        // The sound manager routes its pooled sources as it takes them.
        if (source->Owner()->Get<SoundManager>()) continue;
        EXPECT_TRUE(source->outputGroup) << source->Owner()->Name() << " is heard whatever the levels";
    }
    const auto menu = world->FindComponent<UIMainMenuManager>();
    ASSERT_TRUE(menu && menu->bgmSource);

    // Both languages stand on the switch, whichever is chosen.
    player.Play("wait \"English\" 1\nwait \"Español\" 1\n");

    // The labels name the present state, so tapping "Music on" turns the music off and the label
    // changes to match.
    player.Play(
        "tap \"Music on\"\nwait \"Music off\" 1\ntap \"Sounds on\"\nwait \"Sounds off\" 1\n"
        "tap \"CloseCard\"\nwait-event BOTTOMCARD_CLOSED 2\nstep 1\n");
    // A stopped source would be silent too. Checking that it plays shows that the level is what
    // makes it quiet.
    ASSERT_TRUE(menu->bgmSource->IsPlaying());
    EXPECT_LT(LoudestOver(2), 1e-6f) << "the menu music with music off";
    const auto sounds = SoundManager::Instance();
    sounds->SetMusicVolumeNormalized(1);
    EXPECT_GT(LoudestOver(2), audible) << "the menu music with music on";
    // Music goes back to zero so that it cannot drown out or stand in for the card's sound
    // measured next.
    sounds->SetMusicVolumeNormalized(0);

    // A card of the round, with the sound off and then on.
    player.Play(
        "tap \"BackToTop\"\nstep 2\ntap \"com.nq.Dovia.Brisko.Deck.Animals\"\nwait \"Place on Forehead\" 4\n"
        "step 0.5\ntilt forehead\nwait-event START_GAMEPLAY_TIME 6\nstep 0.6\n");
    const auto card = world->FindComponent<UICard>();
    ASSERT_TRUE(card && card->audioSource);
    const auto buzzer = sounds->soundList->GetSounds(SFXUtils::EnumToString(SoundID::RoundEndBuzzer));
    // The first clip is taken by index below, so an empty list has to end the test here.
    ASSERT_TRUE(buzzer && !buzzer->sounds.empty());
    card->audioSource->PlayOneShot(buzzer->sounds[0]);
    EXPECT_LT(LoudestOver(0.5f), 1e-6f) << "a card's sound with sound off";
    sounds->SetSoundVolumeNormalized(1);
    // The same clip on the same source as before, with only the sound level changed, so the
    // difference comes from that level.
    card->audioSource->PlayOneShot(buzzer->sounds[0]);
    EXPECT_GT(LoudestOver(0.5f), audible) << "a card's sound with sound on";
}

}  // namespace

TEST_F(SettingsCardTest, InAWindowWiderThanTheMenuTheFootersCardsStandWhollyInsideItInBothLanguages) {
    // The menu's column in a 1920x1080 window, as the window reports it.
    Testing::GamePlayer player(output, {.scene = "game", .size = glm::ivec2{810, 1080}});
    Engine::Screen::SetRoomBeside(true);
    // A failed ASSERT in the lambda leaves only the lambda, so the test goes on to the next card.
    const auto inside = [&](const char* name, const char* language) {
        const auto card = world->Find(name);
        ASSERT_TRUE(card) << name;
        int drawn = 0;
        for (const auto& graphic : card->GetAllInChildren<Engine::Graphic>()) {
            // Disabled or fully transparent graphics are not seen, so they may lie outside the
            // window and do not count as drawn.
            if (!graphic->IsActiveAndEnabled() || graphic->color.a == 0) continue;
            ++drawn;
            const Engine::Rect bounds = graphic->Owner()->WorldBounds();
            const std::string what = std::string(name) + " " + language + " " + graphic->Owner()->Name();
            // The edges are compared without slack: a graphic that ends even slightly outside the
            // window fails, and the message names the card, language and object.
            EXPECT_GE(bounds.Min().y, 0) << what;
            EXPECT_LE(bounds.Max().y, Engine::Screen::Height()) << what;
            EXPECT_GE(bounds.Min().x, 0) << what;
            EXPECT_LE(bounds.Max().x, Engine::Screen::Width()) << what;
        }
        // Guards against a card that is open but nearly empty, which would pass the edge checks
        // with little to measure.
        EXPECT_GT(drawn, 3) << name;
    };
    // The footer lies below the visible part of the menu, so four long drags scroll down to it
    // before "Settings" is tapped.
    player.Play(std::string(Testing::firstLaunchToMenu) + R"(drag 400 1000 400 0 0.3
step 0.5
drag 400 1000 400 0 0.3
step 0.5
drag 400 1000 400 0 0.3
step 0.5
drag 400 1000 400 0 0.3
step 2
tap "Settings"
wait-event BOTTOMCARD_SHOWN 2
step 1.5
)");
    inside("LegalCard", "English");
    // The language changes while the card is open, so the same card is measured again once its
    // Spanish text has arrived.
    player.Play("tap \"Español\"\nwait-event LANGUAGE_CHANGED 3\nwait \"Ajustes y privacidad\" 2\nstep 1.5\n");
    inside("LegalCard", "Spanish");
    // The menu stays in Spanish, which is why the credits are found by their Spanish label.
    player.Play(
        "tap \"CloseCard\"\nwait-event BOTTOMCARD_CLOSED 2\nstep 1\ntap \"Créditos\"\nwait-event BOTTOMCARD_SHOWN 2\n"
        "step 1.5\n");
    inside("CreditsCard", "Spanish");
}

TEST_F(SettingsCardTest, ABackKeyPressedAndLetGoInOneFrameOnlyClosesTheCard) {
    Testing::GamePlayer player(output);
    player.Play(std::string(Testing::firstLaunchToMenu) + Testing::menuToTheSettingsCard);
    // Both events are fed before a single step, so the press and the release reach the game in the
    // same frame.
    Input::FeedKeyDown(Key::Escape);
    Input::FeedKeyUp(Key::Escape);
    StepFrames();
    // The question must be absent: one key press closes the card and may not also count as a back
    // key on the menu beneath.
    player.Play("wait-event BOTTOMCARD_CLOSED 2\nstep 1\nabsent \"Are you sure you want to close the game?\"");

    // With the card closed, the same key asks.
    player.Play("key escape\nwait \"Are you sure you want to close the game?\" 2");
}

TEST_F(SettingsCardTest, APopupSoundsAsItOpensAndAsItCloses) {
    Testing::GamePlayer player(output);
    player.Play(std::string(Testing::firstLaunchToMenu));
    // Counts how often the id occurs in the output so far, moving one character past each find. No
    // script runs during the count, so positions stay valid although str() makes a new copy each
    // time.
    const auto soundsOf = [&](const char* id) {
        const std::string line = std::string("sound Brisko.SoundID/") + id;
        std::size_t count = 0;
        for (auto at = output.str().find(line); at != std::string::npos; at = output.str().find(line, at + 1)) ++count;
        return count;
    };
    player.Play("key escape\nwait \"Are you sure you want to close the game?\" 2\nstep 1");
    EXPECT_EQ(soundsOf("PremiumPopUp"), 1u);
    // Checked while the popup is still open, so a closing sound played too early would show up
    // here.
    EXPECT_EQ(soundsOf("PremiumPopDown"), 0u);
    player.Play("tap \"Cancel\"\nwait-event MAINMENU_SHOWN 2\nstep 1");
    EXPECT_EQ(soundsOf("PremiumPopDown"), 1u);
}
