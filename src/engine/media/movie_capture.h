#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/scene/component.h"

namespace Engine {

class Microphone;
class MovieEncoder;
class RenderTexture;

/// Films a render texture, with the game's sound and the microphone, into an MP4 file. The encoding runs on a thread
/// of its own, and the file has a hidden name until it is whole.
class MovieCapture final : public Component {
public:
    MovieCapture();
    ~MovieCapture() override;

    std::shared_ptr<RenderTexture> sourceTexture;
    std::filesystem::path outputFolder;
    int frameRate = 30;
    /// Only a game that is heard on speakers listens to the room.
    bool recordMicrophone = true;

    /// Discards a capture that is still running. Without a source or a usable folder it logs an error and fails.
    bool StartCapture();
    /// Finishes the file in the background, then tells its path, which is empty when it could not be written.
    /// Without a running capture nothing is told.
    void StopCapture(Callback<const std::string&> onFinished);
    void CancelCapture();
    /// False also once the running capture has failed.
    bool IsCapturing() const;

protected:
    void OnCreate() override;
    void OnEndOfFrame() override;
    void OnDestroy() override { CancelCapture(); }

private:
    std::filesystem::path NextFilePath();
    void OnSound(std::span<const float> samples);
    std::shared_ptr<MovieEncoder> TakeEncoder();
    void HandOverPicture();

    /// A frame whose pixels are still on their way from the device, handed to the encoder one frame later.
    struct Reading {
        std::shared_ptr<RenderTexture> texture;
        int number = 0;
        std::int64_t frame = 0;
    };
    std::optional<Reading> reading;

    std::shared_ptr<MovieEncoder> encoder;
    std::unique_ptr<Microphone> microphone;
    double startTime = 0;
    std::int64_t nextFrame = 0;
    int capturesStarted = 0;
};

}  // namespace Engine
