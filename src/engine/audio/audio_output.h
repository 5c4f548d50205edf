#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/base/callback_list.h"

namespace Engine {

class AudioSource;
class Voice;

/// Where all sound ends up. With speakers their thread does the mixing, so a slow frame is not heard. Without, each
/// frame mixes as much as its length, which sounds the same on every run.
class AudioOutput final : public Object {
public:
    /// Needs a world.
    static AudioOutput& Current();

    AudioOutput();
    ~AudioOutput() override;

    /// False when there is no audio device, which only means silence.
    bool OpenSpeakers();
    bool HasSpeakers() const { return speakers != 0; }

    /// The tap: at the start of a frame, all that has sounded since the last one, as interleaved stereo from -1 to 1.
    CallbackList<std::span<const float>> onMixed;

private:
    friend class AudioSource;

    void Start(const Ref<AudioSource>& source, std::shared_ptr<Voice> voice);
    void SteerVoices();
    void OnFrameBegin();
    void Mix(std::span<float> output);

    std::vector<Ref<AudioSource>> soundingSources;
    std::uint32_t speakers = 0;
    double frameDebt = 0;  // the fraction of a sample frame that the frame clock has yet to mix

    std::mutex mutex;  // guards the rest
    std::vector<std::shared_ptr<Voice>> voices;
    std::vector<float> tapped;
    bool isTapped = false;
};

}  // namespace Engine
