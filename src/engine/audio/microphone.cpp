#include "engine/audio/microphone.h"

#include <vector>

#include "engine/audio/sdl_audio.h"
#include "engine/base/numeric.h"

namespace Engine {
namespace {

// The microphone and the speakers deliver their blocks at different moments; a little slack hides that.
constexpr std::size_t slackBytes = std::size_t{audioSampleRate} / 20 * audioChannels * sizeof(float);

}  // namespace

Microphone::Microphone() : device(SdlAudio::Open(SdlAudio::Direction::Capture)) {}

Microphone::~Microphone() { SdlAudio::Close(device); }

void Microphone::MixInto(std::span<float> output) {
    if (!IsPresent()) return;
    isBuffered = SDL_GetQueuedAudioSize(device) >= output.size_bytes() + (isBuffered ? 0 : slackBytes);
    if (!isBuffered) return;
    std::vector<float> heard(output.size());
    SDL_DequeueAudio(device, heard.data(), static_cast<Uint32>(output.size_bytes()));
    for (std::size_t i = 0; i < output.size(); ++i) output[i] = Clamp(output[i] + heard[i], -1, 1);
}

}  // namespace Engine
