#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/storage/files.h"
#include "support/world_test.h"

namespace Engine {
namespace {

constexpr float fullScale = 32767;

/// A clip that holds one level throughout, so that what is heard tells how loud it was played.
std::shared_ptr<AudioClip> Tone(float seconds, float level = 0.5f) {
    const auto frames = static_cast<std::size_t>(seconds * audioSampleRate);
    return std::make_shared<AudioClip>(
        "Tone", AudioSamples(frames * audioChannels, static_cast<std::int16_t>(level * fullScale)));
}

/// Listens at the output's tap, as the recorder does. No speakers are opened, so each frame mixes its own length.
class AudioTest : public Testing::WorldTest {
protected:
    AudioTest() {
        AudioOutput::Current().onMixed += Bind(
            ear, [this](std::span<const float> samples) { heard.insert(heard.end(), samples.begin(), samples.end()); });
    }

    /// The loudest sample between these seconds of what has been heard.
    float Peak(float from, float to) const {
        const auto sample = [this](float seconds) {
            return std::min(heard.size(), static_cast<std::size_t>(seconds * audioSampleRate) * audioChannels);
        };
        float peak = 0;
        for (std::size_t i = sample(from); i < sample(to); ++i) peak = std::max(peak, std::abs(heard[i]));
        return peak;
    }

    float HeardSeconds() const { return static_cast<float>(heard.size()) / audioChannels / audioSampleRate; }

    Ref<AudioSource> source = Spawn<AudioSource>();
    std::shared_ptr<Object> ear = std::make_shared<Object>();
    std::vector<float> heard;
};

TEST_F(AudioTest, TheTapHearsEveryFrameAndSilenceWithoutSpeakers) {
    source->clip = Tone(0.5f);
    source->Play();
    StepSeconds(1);
    EXPECT_NEAR(HeardSeconds(), 1, 0.05);
    EXPECT_NEAR(Peak(0.1f, 0.4f), 0.5f, 0.01);
    EXPECT_EQ(Peak(0.6f, 1), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SourcesPauseLoopWaitAndChangePitch) {
    source->clip = Tone(0.3f);
    source->loop = true;
    source->PlayDelayed(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(1);
    EXPECT_EQ(Peak(0.02f, 0.18f), 0);
    EXPECT_GT(Peak(0.25f, 0.95f), 0.45f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    StepSeconds(0.5f);
    EXPECT_EQ(Peak(1.05f, 1.5f), 0);
    source->UnPause();
    StepSeconds(0.5f);
    EXPECT_GT(Peak(1.55f, 2), 0.45f);

    // At twice the pitch a clip of one second is over in half of one.
    source->Stop();
    source->clip = Tone(1);
    source->loop = false;
    source->pitch = 2;
    source->Play();
    StepSeconds(1);
    EXPECT_GT(Peak(2.05f, 2.45f), 0.45f);
    EXPECT_EQ(Peak(2.6f, 3), 0);
}

TEST_F(AudioTest, TheMixerTurnsDecibelsIntoLoudnessDownItsTree) {
    const auto mixer = AudioMixer::Main();
    source->outputGroup = mixer->Group("soundVolume");
    source->clip = Tone(3);
    source->Play();
    StepSeconds(0.5f);
    ASSERT_TRUE(mixer->SetFloat("masterVolume", -6.0206f));
    StepSeconds(0.5f);
    ASSERT_TRUE(mixer->SetFloat("soundVolume", -6.0206f));
    StepSeconds(0.5f);
    ASSERT_TRUE(mixer->SetFloat("musicVolume", -80));
    ASSERT_TRUE(mixer->SetFloat("soundVolume", -80));
    StepSeconds(0.5f);
    EXPECT_NEAR(Peak(0.1f, 0.45f), 0.5f, 0.01);
    EXPECT_NEAR(Peak(0.6f, 0.95f), 0.25f, 0.01);
    EXPECT_NEAR(Peak(1.1f, 1.45f), 0.125f, 0.01);
    EXPECT_EQ(Peak(1.6f, 2), 0);
    EXPECT_EQ(mixer->GetFloat("soundVolume"), -80);
    EXPECT_FALSE(mixer->SetFloat("voiceVolume", 0));
    EXPECT_EQ(mixer->GetFloat("voiceVolume"), std::nullopt);
}

TEST_F(AudioTest, TheSpeakersMixOnTheirOwnThreadWhileTheGameSteersItsSources) {
    // The dummy device of SDL mixes on a thread of its own at the pace of real speakers.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioOutput::Current().OpenSpeakers());
    const auto mixer = AudioMixer::Main();
    source->outputGroup = mixer->Group("soundVolume");
    source->clip = Tone(0.2f);
    source->loop = true;
    source->Play();
    for (int frame = 0; frame < 40; ++frame) {
        source->volume = frame % 2 == 0 ? 1.0f : 0.5f;
        source->pitch = frame % 3 == 0 ? 1.5f : 1.0f;
        mixer->SetFloat("masterVolume", frame % 4 == 0 ? -6.0f : 0.0f);
        if (frame == 20) source->Pause();
        if (frame == 25) source->UnPause();
        if (frame == 30) Spawn<AudioSource>()->PlayOneShot(Tone(0.05f));
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The thread mixes at its own pace, which a loaded machine slows: wait until it has been heard, up to a deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Peak(0, HeardSeconds()) <= 0.1f && std::chrono::steady_clock::now() < deadline) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(Peak(0, HeardSeconds()), 0.1f);
}

TEST(AudioClip, AnMp3KnowsItsLength) {
    const Testing::TemporaryFolder folder;
    const auto mp3 = folder / "tone.mp3";
    const auto command = "ffmpeg -v error -f lavfi -i sine=frequency=440:duration=1.5 -ac 1 -ar 22050 " + mp3.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto clip = AudioClip::FromFile(mp3);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_NEAR(clip->Length(), 1.5, 0.06);
    const auto& samples = *clip->Samples();
    const std::size_t middle = samples.size() / 2 & ~std::size_t(1);
    EXPECT_EQ(samples[middle], samples[middle + 1]) << "mono reaches both sides";
}

TEST(AudioClip, DamagedFilesAreFormatErrors) {
    const Testing::TemporaryFolder folder;
    const auto mp3 = folder / "tone.mp3";
    ASSERT_EQ(std::system(("ffmpeg -v error -f lavfi -i sine=duration=1 " + mp3.string()).c_str()), 0);
    const Bytes whole = ReadFile(mp3);
    Bytes garbage(4096);
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7919 % 251);

    const std::vector<Bytes> damaged = {{}, Bytes(whole.begin(), whole.begin() + 40), garbage, Bytes(64, 0xff)};
    for (const Bytes& bytes : damaged) {
        EXPECT_ERROR(AudioClip::FromBytes(bytes), Format) << bytes.size() << " bytes";
    }
    EXPECT_ERROR(AudioClip::FromFile(folder / "missing.mp3"), Io);

    // A clip whose file turns out to be bad when it is first played is silent and says so.
    WriteFileAtomically(folder / "bad.mp3", garbage);
    const auto deferred = AudioClip::Deferred(folder / "bad.mp3");
    EXPECT_EQ(deferred->FrameCount(), 0);
}

}  // namespace
}  // namespace Engine
