#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/video_stream.h"

namespace Engine {

/// A running camera.
class CameraFeed {
public:
    /// The paths of the devices that can film.
    static std::vector<std::string> FindDevices();
    /// A device, or a video file that is played in a loop.
    static std::unique_ptr<CameraFeed> Open(const std::string& path);

    virtual ~CameraFeed() = default;
    /// Once a frame: the picture that has arrived since the last call, if any. Throws when the camera has failed.
    virtual std::optional<VideoFrame> Poll() = 0;
};

}  // namespace Engine
