#pragma once

#include <SDL.h>

#include "engine/audio/audio_clip.h"

/// Audio devices in the engine's format, for the engine's own source files.
namespace Engine::SdlAudio {

enum class Direction { Playback, Capture };

/// The default device, already running; 0 when there is none.
inline SDL_AudioDeviceID Open(Direction direction, SDL_AudioCallback callback = nullptr, void* context = nullptr) {
    constexpr int blockFrames = 512;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    const SDL_AudioSpec wanted = {.freq = audioSampleRate,
                                  .format = AUDIO_F32SYS,
                                  .channels = audioChannels,
                                  .samples = blockFrames,
                                  .callback = callback,
                                  .userdata = context};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, direction == Direction::Capture, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

inline void Close(SDL_AudioDeviceID device) {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine::SdlAudio
