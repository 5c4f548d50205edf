/*
 * Plays sounds through the real manager and mixer and judges them by the level that comes out.
 * Each clip holds one constant level, so the number heard shows which clips sound, how many, and
 * at what volume. The shared fixture supplies the manager, two listed clips and a hook that keeps
 * the latest level. On this rest checks of volume, limits, loops, fades, music, pausing and
 * delays, and then of the components that start sounds for buttons, animations and moving bodies.
 * Frames must be stepped before a level is read, since the value changes as blocks are mixed.
 */
#include "engine/audio/audio_output.h"
#include "engine/base/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/animation/action_manager.h"
#include "framework/ui/sound/sound_components.h"
#include "framework/ui/sound/sound_manager.h"
#include "product/sound_id.h"
#include "support/world_test.h"

using namespace Norvane;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Leaves room for rounding and fade steps, yet is far below the 0.2 between the two standard
// clips.
constexpr float tolerance = 0.01f;

/// A clip that holds one level throughout, so that what the mixer hears tells which clip sounds, and how loud.
std::shared_ptr<AudioClip> Tone(const std::string& name, float level, float seconds) {
    // The level is a fraction of full 16-bit scale, so it must stay below 1: 0.2 becomes 6553, but
    // 1 would give 32768, which does not fit the sample type.
    const auto frames = static_cast<std::size_t>(seconds * audioSampleRate);
    return std::make_shared<AudioClip>(name,
                                       AudioSamples(frames * audioChannels, static_cast<std::int16_t>(level * 32768)));
}

// Turns decibels into a factor on the amplitude: -6 gives about 0.5 and -12 about 0.25, so gains
// that add in decibels multiply here.
float Decibels(float decibels) { return std::pow(10.0f, decibels / 20); }

/// A sound manager whose output is heard, frame by frame, as the level at the end of each mixed block.
class SoundTest : public Testing::WorldTest {
protected:
    SoundTest() {
        Spawn<ActionManager>();
        AudioOutput::Current().onMixed += Unowned([this](std::span<const float> block) {
            // Takes the last but one sample, so heard is the level at the end of the block and not
            // a peak or an average. A shorter block leaves the previous value.
            if (block.size() >= 2) heard = block[block.size() - 2];
        });
        manager = SoundManager::Instance();
        manager->soundMixer = std::make_shared<SoundVolumeMixer>();
        manager->soundList = std::make_shared<SoundList>();
        low = Tone("Low", 0.2f, 0.5f);
        high = Tone("High", 0.4f, 0.5f);
        // Clips listed here play at volume 1. A clip that is not listed plays at the mixer's
        // unlistedVolume, so tests that expect exact levels must list theirs.
        manager->soundMixer->mixerData = {{low, 1}, {high, 1}};
        Add("Test/Low", {low});
        Add("Test/High", {high});
        SoundManager::OnSoundStarted() += Unowned([this](const std::string& id) { started.push_back(id); });
    }

    // Adding an id that already exists replaces its entry, which is how tests put a limit on
    // Test/Low or Test/High after the constructor has added them. The list shares ownership of the
    // entry, so the reference lasts as long as the entry stays listed.
    SoundListEntry& Add(const std::string& id, std::vector<std::shared_ptr<AudioClip>> clips,
                        SoundLimitationCondition condition = SoundLimitationCondition::NONE, float value = 0) {
        auto entry = std::make_shared<SoundListEntry>(SoundListEntry{id, std::move(clips), condition, value});
        manager->soundList->PatchSoundList({entry});
        return *entry;
    }

    /// What sounds after the frames have passed.
    float HeardAfter(float seconds) {
        StepSeconds(seconds);
        return heard;
    }

    Ref<SoundManager> manager;
    std::shared_ptr<AudioClip> low;
    std::shared_ptr<AudioClip> high;
    // Ids in the order in which their sounds started, for tests that count starts and not levels.
    std::vector<std::string> started;
    float heard = 0;
};

TEST_F(SoundTest, TheMixerHearsTheVolumeModel) {
    // The pairs fit a logarithmic curve from -70 to 2: -70 + 72 × log(1 + 100n) / log(101). For n
    // = 0.5 that is -70 + 72 × 0.852 = -8.66.
    const std::pair<float, float> scale[] = {{0, -70}, {0.1f, -32.59f}, {0.5f, -8.66f}, {0.75f, -2.44f}, {1, 2}};
    for (const auto& [normalized, decibels] : scale) {
        manager->SetSoundVolumeNormalized(normalized);
        EXPECT_NEAR(manager->SoundVolume(), decibels, 0.01f) << normalized;
        EXPECT_NEAR(*manager->masterMixer->GetFloat("soundVolume"), decibels, 0.01f);
        EXPECT_NEAR(manager->SoundVolumeNormalized(), normalized, 1e-5f);
    }
    // The ends must come back exactly, with no rounding, so these checks allow no tolerance.
    manager->SetSoundVolumeNormalized(0);
    EXPECT_EQ(manager->SoundVolumeNormalized(), 0);
    manager->SetSoundVolumeNormalized(1);
    EXPECT_EQ(manager->SoundVolumeNormalized(), 1);

    manager->SetSoundVolume(-6);
    manager->PlaySound("Test/High", true);
    EXPECT_NEAR(HeardAfter(0.1f), 0.4f * Decibels(-6), tolerance);
    manager->SetMasterVolume(-6);
    // Master and sound volumes add up in decibels: -6 and -6 make -12, so 0.4 drops to about 0.1.
    EXPECT_NEAR(HeardAfter(0.1f), 0.4f * Decibels(-12), tolerance);
    manager->SetMusicVolume(-70);
    EXPECT_NEAR(HeardAfter(0.1f), 0.4f * Decibels(-12), tolerance) << "music has a group of its own";
    manager->SetSoundVolume(-70);
    // -70 counts as silence: taken as a plain gain it would still let through about 0.0001, and
    // the check asks for exactly 0.
    EXPECT_EQ(HeardAfter(0.1f), 0);

    manager->SetMasterVolume(0);
    manager->SetSoundVolume(0);
    Add("Test/Unlisted", {Tone("Unlisted", 0.4f, 0.5f)});
    // The loop from above is still sounding at 0.4, so the new clip is measured as the difference.
    const float before = HeardAfter(0.05f);
    manager->PlaySound("Test/Unlisted");
    EXPECT_NEAR(HeardAfter(0.1f) - before, 0.4f * SoundVolumeMixer::unlistedVolume, tolerance);
}

TEST_F(SoundTest, AMutedPlaybackBecomesAudibleAndCountsOnceWhenItsLimitIsMet) {
    manager->limitationPolicy = SoundLimitationPolicy::PLAY_MUTED;
    // Replaces the unlimited entry with one that allows two instances at a time.
    Add("Test/Low", {low}, SoundLimitationCondition::INSTANCE_COUNT, 2);
    const auto first = manager->PlaySound("Test/Low", true);
    manager->PlaySound("Test/Low", true);
    const auto third = manager->PlaySound("Test/Low", true);
    EXPECT_TRUE(third->IsPlaying());
    EXPECT_NEAR(HeardAfter(0.2f), 2 * 0.2f, tolerance) << "the third plays silently";
    // By now the half-second clip has begun again, so a restart within the loop neither lifts the
    // mute nor counts as another instance.
    EXPECT_NEAR(HeardAfter(0.5f), 2 * 0.2f, tolerance) << "it stays muted, and is counted once only";

    // Stopping one of the two audible playbacks frees a place, and the muted third moves up into
    // it; the level stays at 0.4 because one replaces the other.
    first->Stop();
    EXPECT_NEAR(HeardAfter(0.1f), 2 * 0.2f, tolerance) << "the third has taken the first one's place";
    manager->PlaySound("Test/Low", true);
    EXPECT_NEAR(HeardAfter(0.1f), 2 * 0.2f, tolerance) << "a fourth waits its turn";
}

TEST_F(SoundTest, ARefusedStartGivesAnInertHandle) {
    manager->limitationPolicy = SoundLimitationPolicy::SKIP_PLAYING;
    // Refuses to start the sound again within half a second of its last start.
    Add("Test/High", {high}, SoundLimitationCondition::PLAY_TIME, 0.5f);
    int completions = 0;
    const auto first = manager->PlaySound("Test/High");
    const auto refused = manager->PlaySound("Test/High");
    refused->onComplete += Unowned([&](PlayedSound&) { ++completions; });
    // A refused start still returns a handle, so callers need no null check; it has no source and
    // a length of 0, and an unknown id gives the same.
    EXPECT_FALSE(refused->IsPlaying());
    EXPECT_EQ(refused->ClipLength(), 0);
    EXPECT_FALSE(refused->Source());
    EXPECT_EQ(manager->PlaySound("Test/Unknown")->ClipLength(), 0);
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre(HasSubstr("Unknown sound: Test/Unknown")));

    refused->Stop();
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(HeardAfter(0.1f), 0.4f, tolerance) << "stopping the inert handle leaves the first playing";
    // 0.1 and 0.45 seconds make 0.55, just past the limit of 0.5, so the sound may start again.
    StepSeconds(0.45f);
    EXPECT_TRUE(manager->PlaySound("Test/High")->IsPlaying());
}

TEST_F(SoundTest, ALoopNeverRepeatsAClipWhileItHasAnotherAndEndsWhenTold) {
    // These two clips are not in the mixer's data, so they play at the unlisted volume. The loop
    // below therefore compares levels with each other and not with 0.2 and 0.4.
    Add("Test/Both", {Tone("Low", 0.2f, 0.1f), Tone("High", 0.4f, 0.1f)});
    Add("Test/Same", {low, low});
    Add("Test/None", {});

    const auto loop = manager->PlaySound("Test/Both", true);
    std::vector<float> levels;
    for (int frame = 0; frame < 120; ++frame) {
        const float level = HeardAfter(Testing::frameSeconds);
        // Skips silent gaps and records a level only when it changes. A clip played twice running
        // would merge into one entry and shorten the list.
        if (level > 0.05f && (levels.empty() || std::abs(levels.back() - level) > tolerance)) levels.push_back(level);
    }
    // About twenty clips fit into the two seconds.
    ASSERT_GE(levels.size(), 10u) << "a clip a tenth of a second long, for two seconds";
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_GT(std::abs(levels[i] - levels[i - 1]), 0.05f);
    loop->Stop();
    EXPECT_EQ(HeardAfter(0.1f), 0);

    // Two entries with the same clip leave nothing else to choose, so the loop has to repeat it
    // and not stop.
    const auto same = manager->PlaySound("Test/Same", true);
    EXPECT_NEAR(HeardAfter(1.2f), 0.2f, tolerance) << "a loop of one clip repeats it";
    same->Stop();

    int completions = 0;
    // A sound without clips still completes, but not inside PlaySound, so a handler attached
    // afterwards hears it.
    const auto empty = manager->PlaySound("Test/None");
    empty->onComplete += Unowned([&](PlayedSound&) { ++completions; });
    StepFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(empty->IsPlaying());
}

TEST_F(SoundTest, AFadeOutEndsThePlaybackWhenItIsOverEvenAfterTheClip) {
    manager->limitationPolicy = SoundLimitationPolicy::SKIP_PLAYING;
    Add("Test/Short", {Tone("Short", 0.4f, 0.1f)}, SoundLimitationCondition::INSTANCE_COUNT, 1);
    int completions = 0;
    const auto fading = manager->PlaySound("Test/Short");
    fading->onComplete += Unowned([&](PlayedSound&) { ++completions; });
    fading->FadeOut(1);
    // The clip ended after 0.1 seconds, but the fade lasts one, so completion is due at 1 second:
    // not yet at 0.5, done at 1.1.
    StepSeconds(0.5f);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.6f);
    EXPECT_EQ(completions, 1);
    fading->Stop();
    EXPECT_EQ(completions, 1) << "a finished handle completes once";
    // The limit is one instance, so this start succeeds only if the finished handle has given up
    // its place.
    EXPECT_TRUE(manager->PlaySound("Test/Short")->IsPlaying()) << "and no longer counts";

    // A fade of zero seconds ends the sound within two frames and must not wait for the clip or
    // divide by its length.
    const auto cut = manager->PlaySound("Test/High");
    cut->FadeOut(0);
    StepFrames(2);
    EXPECT_FALSE(cut->IsPlaying());
}

TEST_F(SoundTest, MusicCrossFadesOnTwoSourcesThatItNeverShares) {
    // Eight seconds outlast the fades, so a drop in level comes from the fading and not from the
    // clip's end.
    Add("Music/A", {Tone("A", 0.2f, 8)});
    Add("Music/B", {Tone("B", 0.4f, 8)});
    manager->soundMixer->mixerData.push_back({manager->soundList->GetSounds("Music/A")->sounds[0], 1});
    manager->soundMixer->mixerData.push_back({manager->soundList->GetSounds("Music/B")->sounds[0], 1});
    // The clips were appended after the mixer was set up, so it has to read its data again before
    // they count as listed.
    manager->soundMixer->ReInit();

    manager->PLayMusic("Music/A");
    // Music fades in over three seconds: 1.5 / 3 of 0.2 is 0.1.
    EXPECT_NEAR(HeardAfter(1.5f), 0.2f * 0.5f, 0.02f) << "half way through the fade-in";
    EXPECT_NEAR(HeardAfter(2), 0.2f, tolerance);
    // Asking for the music that already plays, with true, leaves it running; a restart would fade
    // in from silence and be heard at about 0.03.
    manager->PLayMusic("Music/A", true);
    EXPECT_NEAR(HeardAfter(0.5f), 0.2f, tolerance);

    manager->PLayMusic("Music/B");
    // A fades out over one second while B fades in over three: half a second in, 0.2 × 0.5 + 0.4 ×
    // 0.5 / 3 is about 0.167.
    EXPECT_NEAR(HeardAfter(0.5f), 0.2f * 0.5f + 0.4f * 0.5f / 3, 0.02f);
    EXPECT_NEAR(HeardAfter(1), 0.4f * 1.5f / 3, 0.02f) << "A is gone after its second";
    EXPECT_NEAR(HeardAfter(2), 0.4f, tolerance);

    // B is still fading out when A starts, so A needs the other source; on a shared one the new
    // clip would cut B off and the level would be about 0.03 instead of 0.23.
    manager->StopMusic(1);
    manager->PLayMusic("Music/A");
    EXPECT_NEAR(HeardAfter(0.5f), 0.4f * 0.5f + 0.2f * 0.5f / 3, 0.02f) << "both sound, each on its own source";

    manager->limitationPolicy = SoundLimitationPolicy::SKIP_PLAYING;
    // Passes the same clip object again, because the mixer's data lists that object and a new tone
    // would play at the unlisted volume.
    Add("Music/A", {manager->soundList->GetSounds("Music/A")->sounds[0]}, SoundLimitationCondition::INSTANCE_COUNT, 1);
    StepSeconds(3);
    manager->PLayMusic("Music/B");
    // A's earlier playback is still fading when A is asked for again, with a limit of one
    // instance. It has to end and stop counting before the new start is checked, or the start
    // would be refused and nothing would play.
    manager->PLayMusic("Music/A");
    EXPECT_NEAR(HeardAfter(3.5f), 0.2f, tolerance) << "the music cut short no longer counts against A";
}

TEST_F(SoundTest, PauseHoldsPausableSoundsOnly) {
    int completions = 0;
    // The third argument makes a sound pausable; the loop below leaves it out and plays through
    // the pause.
    manager->PlaySound("Test/Low", false, true)->onComplete += Unowned([&](PlayedSound&) { ++completions; });
    const auto steady = manager->PlaySound("Test/High", true);
    StepSeconds(0.2f);
    const float pausable = manager->time.pausableRunTime;

    manager->Pause(true);
    EXPECT_NEAR(HeardAfter(1), 0.4f, tolerance);
    EXPECT_EQ(manager->time.pausableRunTime, pausable);
    EXPECT_EQ(completions, 0);
    manager->Pause(false);
    // Both are heard again, 0.2 + 0.4. The pausable clip had 0.3 of its 0.5 seconds left, so it
    // ends during the next step.
    EXPECT_NEAR(HeardAfter(0.1f), 0.6f, tolerance);
    StepSeconds(0.3f);
    EXPECT_EQ(completions, 1) << "it goes on from where it stood";
    EXPECT_TRUE(steady->IsPlaying());
}

TEST_F(SoundTest, ADelayedStartWaitsBeforeItsFadeAndHoldsWhilePaused) {
    Add("Test/Long", {Tone("Long", 0.4f, 8)});
    manager->soundMixer->mixerData.push_back({manager->soundList->GetSounds("Test/Long")->sounds[0], 1});
    manager->soundMixer->ReInit();
    // Waits one second and then fades in over two.
    const auto delayed = manager->PlaySound("Test/Long", false, true, 1, 1, 0, 0, 2);
    EXPECT_TRUE(delayed->IsPlaying()) << "waiting counts as playing";
    EXPECT_EQ(HeardAfter(0.9f), 0);
    // Two seconds have passed: one of delay and one of the two-second fade, so the clip is at half
    // its level.
    EXPECT_NEAR(HeardAfter(1.1f), 0.4f * 0.5f, 0.02f) << "a second into its fade";

    const auto later = manager->PlaySound("Test/Low", false, true, 0.5f, 0.5f);
    manager->Pause(true);
    EXPECT_NEAR(HeardAfter(2), 0, tolerance) << "the delay stands still with the sounds";
    manager->Pause(false);
    // The long clip is back at its full 0.4, and the short one has waited 0.3 of its 0.5 seconds.
    // The next 0.4 seconds take it past the delay and add its 0.2.
    EXPECT_NEAR(HeardAfter(0.3f), 0.4f, tolerance) << "the fade went on unheard, and the delay has not";
    EXPECT_NEAR(HeardAfter(0.4f), 0.4f + 0.2f, tolerance);
    EXPECT_TRUE(later->IsPlaying());
}

TEST_F(SoundTest, IdsAreEnumerationValuesAsText) {
    EXPECT_EQ(SFXUtils::EnumToString(Brisko::SoundID::CardNew), "Brisko.SoundID/CardNew");
    EXPECT_EQ(SFXUtils::StringToEnum<Brisko::SoundID>("Brisko.SoundID/CardNew"), Brisko::SoundID::CardNew);
    // An unknown value and a text without its type are both errors; IsEnum instead answers false
    // for another type's id, so it can be asked first.
    EXPECT_ERROR(SFXUtils::StringToEnum<Brisko::SoundID>("Brisko.SoundID/Nothing"), InvalidArgument);
    EXPECT_ERROR(SFXUtils::StringToEnum<Brisko::SoundID>("CardNew"), InvalidArgument);
    EXPECT_FALSE(SFXUtils::IsEnum<SFX::SoundID>("Brisko.SoundID/CardNew"));
    EXPECT_TRUE(SFXUtils::IsEnum<SFX::SoundID>(SFXUtils::noSound));
    EXPECT_EQ(SFXUtils::EnumToString(SFX::SoundID::NONE), SFXUtils::noSound);
}

TEST_F(SoundTest, APatchedCopyTakesNewEntriesAndLeavesItsSourceAlone) {
    SoundList list;
    const auto first = std::make_shared<SoundListEntry>(SoundListEntry{"X", {low}});
    list.sounds = {first, std::make_shared<SoundListEntry>(SoundListEntry{"X", {high}})};
    list.Init();
    // Of two entries with one id the first is kept for lookup, and the duplicate is reported but
    // not fatal.
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr("Sound ID duplicated:X")));
    EXPECT_EQ(list.GetSounds("X"), first);

    const auto copy = list.Copy();
    const auto newX = std::make_shared<SoundListEntry>(SoundListEntry{"X", {high}});
    const auto y = std::make_shared<SoundListEntry>(SoundListEntry{"Y", {low}});
    copy->PatchSoundList({newX, y});
    // The new X takes the place of both old ones and Y goes to the end. The source list still
    // finds its own entry, and that entry's clips are unchanged, so the copy shares no list with
    // it.
    EXPECT_THAT(copy->sounds, ElementsAre(newX, y));
    EXPECT_EQ(copy->GetSounds("X"), newX);
    EXPECT_EQ(list.GetSounds("X"), first);
    EXPECT_THAT(first->sounds, ElementsAre(low));

    // The id for no sound finds nothing and, unlike an unknown id, logs no warning.
    EXPECT_FALSE(list.GetSounds(std::string(SFXUtils::noSound)));
    EXPECT_THAT(log.Take(LogKind::Warning), IsEmpty());
}

TEST_F(SoundTest, AnEmitterPlaysEachIdOnceWhenAskedAndStopsTheOldestFirst) {
    const auto emitter = Spawn<SoundSource>();
    emitter->PlaySound("Test/Low", true);
    // True means that an id already sounding on this emitter is not started again, so 0.2 is heard
    // and not 0.4; the looped calls below pass false and do stack up, to 0.8.
    emitter->PlaySound("Test/Low", true);
    EXPECT_NEAR(HeardAfter(0.1f), 0.2f, tolerance);
    emitter->StopSound("Test/Low");
    emitter->PlayLoopedSound("Test/High", false);
    emitter->PlayLoopedSound("Test/High", false);
    EXPECT_NEAR(HeardAfter(0.1f), 0.8f, tolerance);
    // Stops one playback of the id, so the other keeps sounding and IsPlayed stays true.
    emitter->StopSound("Test/High");
    EXPECT_NEAR(HeardAfter(0.1f), 0.4f, tolerance);
    EXPECT_TRUE(emitter->IsPlayed("Test/High"));

    manager->Pause(true);
    EXPECT_EQ(HeardAfter(0.1f), 0) << "the emitter falls silent with the manager";
    manager->Pause(false);
    EXPECT_NEAR(HeardAfter(0.1f), 0.4f, tolerance);

    manager->limitationPolicy = SoundLimitationPolicy::SKIP_PLAYING;
    // A limit of zero instances refuses each start, which makes the next call a certain refusal.
    Add("Test/Low", {low}, SoundLimitationCondition::INSTANCE_COUNT, 0);
    emitter->PlaySound("Test/Low", true);
    EXPECT_FALSE(emitter->IsPlayed("Test/Low")) << "a refused start leaves nothing behind";
    manager->limitationPolicy = SoundLimitationPolicy::NONE;

    emitter->Owner()->SetPosition({0, 0, 1000});
    EXPECT_EQ(HeardAfter(0.1f), 0) << "out of earshot";
    emitter->Owner()->Destroy();
    StepFrames(2);
    EXPECT_EQ(heard, 0);

    const auto last = Spawn<SoundSource>();
    last->PlaySound("Test/Low");
    // The emitter outlives the manager here. Its clean-up must check that a manager exists,
    // because asking for Instance would create a new one.
    SoundManager::DestroyInstance();
    last->Owner()->Destroy();
    StepFrames();
    EXPECT_FALSE(SoundManager::Exists()) << "an emitter that goes after the manager makes no new one";
}

TEST_F(SoundTest, ButtonsToggleTheChannelAndShowIt) {
    const auto object = SceneObject::Create("MusicSwitch");
    object->Add<Button>();
    const auto face = SceneObject::Create("Label", object)->Add<Text>();
    const auto toggle = object->Add<SoundToggleButton>();
    toggle->channel = SoundToggleButton::Channel::MUSIC;
    toggle->textTarget = face;
    toggle->onText = "Music on";
    toggle->offText = "Music off";
    manager->SetMusicVolume(-70);
    StepFrames();
    EXPECT_EQ(face->text, "Music off");
    manager->SetMusicVolume(2);
    // No frame is stepped, so the text changes as part of setting the volume.
    EXPECT_EQ(face->text, "Music on") << "it follows a change made elsewhere";

    // Volume before the click and after it. A level above -70 counts as on, so -20 is switched off
    // too, and switching on goes to the full 2.
    const std::pair<float, float> clicks[] = {{2, -70}, {-70, 2}, {-20, -70}};
    for (const auto& [before, after] : clicks) {
        manager->SetMusicVolume(before);
        object->Get<Button>()->onClick();
        EXPECT_FLOAT_EQ(manager->MusicVolume(), after) << before;
        EXPECT_EQ(face->text, after > -70 ? "Music on" : "Music off");
    }

    const auto check = SceneObject::Create("Check");
    const auto box = check->Add<Toggle>();
    check->Add<ButtonSounds>()->clickSound = "Test/Low";
    box->SetIsOn(true);
    // Turning the toggle off adds no second start.
    box->SetIsOn(false);
    EXPECT_THAT(started, ElementsAre("Test/Low"));

    const auto tapped = SceneObject::Create("Tapped");
    const auto trigger = tapped->Add<EventTrigger>();
    // The trigger has an entry for pressing but none for clicking, so ButtonSounds adds one; the
    // press below stays silent and the click plays.
    trigger->triggers.emplace_back().eventID = EventTriggerType::PointerDown;
    tapped->Add<ButtonSounds>()->clickSound = "Test/High";
    const auto marked = SceneObject::Create("Marked");
    const auto markedTrigger = marked->Add<EventTrigger>();
    markedTrigger->triggers.emplace_back();
    marked->Add<ButtonSounds>()->clickSound = "Test/Low";
    PointerEvent click;
    trigger->OnPointerDown(click);
    trigger->OnPointerClick(click);
    markedTrigger->OnPointerClick(click);
    EXPECT_THAT(started, ElementsAre("Test/Low", "Test/High", "Test/Low"));
    EXPECT_EQ(trigger->triggers.size(), 2u) << "a click entry is added where there is none";
    EXPECT_EQ(markedTrigger->triggers.size(), 1u) << "and the first one is used where there is";

    const auto bare = SceneObject::Create("Bare");
    bare->Add<ButtonSounds>();
    StepFrames();
    // With nothing that can be clicked, the component reports an error and removes itself by the
    // next frame.
    EXPECT_FALSE(bare->Get<ButtonSounds>());
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre(HasSubstr("has none of Button or Toggle component.")));
}

TEST_F(SoundTest, AnAnimationStateStartsItsSoundOncePerEntry) {
    AnimatorPlaySoundState state;
    state.sounds = {{"Test/Low", 0.5f, false}};
    const auto animated = SceneObject::Create("Animated");
    state.OnStateEnter(animated);
    // The sound is due at half of the state. 0.6 passes that point and starts it; 1.6 is the same
    // point in the second cycle and must not.
    for (const float time : {0.2f, 0.6f, 0.9f, 1.4f, 1.6f}) state.OnStateUpdate(time);
    EXPECT_EQ(started.size(), 1u) << "the state's second cycle does not start it again";
    state.OnStateEnter(animated);
    state.OnStateUpdate(0.6f);
    EXPECT_EQ(started.size(), 2u);
    // The event of another object leaves this one's sounds alone; its own event stops both
    // playbacks at once.
    state.OnSoundAnimatorEvent(SceneObject::Create("Other"));
    EXPECT_NEAR(HeardAfter(0.1f), 2 * 0.2f, tolerance);
    state.OnSoundAnimatorEvent(animated);
    EXPECT_EQ(HeardAfter(0.1f), 0);

    state.sound3d = true;
    // A 3D sound needs a SoundSource on the animated object. Entering without one logs an error,
    // and later updates start nothing.
    state.OnStateEnter(animated);
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre("Sound Source not found for state  on animator forAnimated"));
    state.OnStateUpdate(1);
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(SoundTest, ABodyLoopsWhileItMovesAndKnocksWhenItLandsOnAFloor) {
    const auto body = Spawn<SoundSource>()->Owner();
    const auto generator = body->Add<MoveSoundGenerator>();
    generator->sound = "Test/Low";
    generator->collisionSound = "Test/High";
    StepFrames();
    const auto moveEachStep = [&](float distance, int steps) {
        for (int i = 0; i < steps; ++i) {
            body->SetPosition(body->Position() + Vec3(distance, 0, 0));
            // One frame of exactly one fixed step follows each move, so the generator sees an even
            // speed.
            StepFrames(1, Time::fixedDeltaTime);
        }
    };
    moveEachStep(0.002f, 5);
    EXPECT_FALSE(generator->IsPlaying());
    moveEachStep(0.01f, 5);
    EXPECT_TRUE(generator->IsPlaying());
    // The same 0.002 that was too slow to start the loop is enough to keep it going. Two
    // thresholds stop the sound from flickering at speeds near one of them; standing still ends
    // it.
    moveEachStep(0.002f, 5);
    EXPECT_TRUE(generator->IsPlaying()) << "between the thresholds it keeps what it had";
    moveEachStep(0, 2);
    EXPECT_FALSE(generator->IsPlaying());

    const std::vector<MoveSoundGenerator::Contact> floor = {{{0, 1, 0}}};
    generator->OnCollision(floor);
    // Movement at right angles to the floor's normal has no part directed into it, so sliding
    // makes no knock, while falling at (0, -2, 0) does.
    generator->velocity = Vec3(1, 0, 0);
    generator->OnCollision(floor);
    EXPECT_THAT(started, ElementsAre("Test/Low")) << "sliding along the floor is silent";
    generator->velocity = Vec3(0, -2, 0);
    generator->OnCollision(floor);
    generator->OnCollision({{{1, 0, 0}}});
    EXPECT_THAT(started, ElementsAre("Test/Low", "Test/High")) << "one knock at a time";
}

}  // namespace
