/*
 * Checks that each sound ID resolves to one non-empty clip at its expected mixer volume, then
 * plays one sound and listens to the mixed output to prove that it is audible.
 */
#include "scenes/sounds.h"

#include "engine/audio/audio_output.h"
#include "product/sound_id.h"
#include "support/world_test.h"

using namespace Brisko;
using namespace Norvane;

namespace {

using SoundsTest = Testing::WorldTest;

TEST_F(SoundsTest, EverySoundOfTheGameHasAPackagedClipThatIsHeard) {
    const auto manager = Scenes::PlaceSoundManager({});
    EXPECT_EQ(SoundManager::TryInstance(), manager);
    for (const auto& [id, name] : EnumEntries<SoundID>()) {
        const auto entry = manager->soundList->GetSounds(SFXUtils::EnumToString(id));
        ASSERT_TRUE(entry) << name;
        ASSERT_EQ(entry->sounds.size(), 1u);
        EXPECT_GT(entry->sounds[0]->Length(), 0.05f) << name;
        EXPECT_EQ(manager->soundMixer->GetVolume(entry->sounds[0]), id == SoundID::TimeLowLoop ? 0.8f : 1) << name;
    }

    float loudest = 0;
    // Attached before the first PlaySound, so that the blocks mixed during StepSeconds reach it.
    // It keeps the peak of the absolute samples, as a negative swing is as loud as a positive one.
    AudioOutput::Current().onMixed += Unowned([&](std::span<const float> block) {
        for (const float sample : block) loudest = std::max(loudest, std::abs(sample));
    });
    const auto tap = manager->PlaySound(SoundID::ButtonDown);
    EXPECT_FALSE(manager->PlaySound(SoundID::ButtonDown)->IsPlaying()) << "a second tap at once is not heard";
    StepSeconds(0.2f);
    EXPECT_GT(loudest, 0.05f);
    EXPECT_THAT(log.Take(LogKind::Error), testing::IsEmpty());
}

}  // namespace
