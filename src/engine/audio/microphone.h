#pragma once

#include <cstdint>
#include <span>

namespace Engine {

/// Listens to the default microphone for as long as it lives. Where there is none, it hears nothing.
class Microphone {
public:
    Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;
    ~Microphone();

    bool IsPresent() const { return device != 0; }
    /// Adds what it has heard next to these stereo samples.
    void MixInto(std::span<float> output);

private:
    std::uint32_t device;
    bool isBuffered = false;
};

}  // namespace Engine
