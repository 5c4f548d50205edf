#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/setting.h"
#include "engine/render/texture.h"

namespace Engine {

class CameraFeed;

/// A device, a video file that stands in for one, or "none". Empty means every camera that is found.
extern const Setting<std::string> cameraSetting;

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = true;
};

/// The live picture of a camera. It is black until the first one arrives, and keeps the last one when stopped.
class WebCamTexture final : public Texture {
public:
    static std::vector<WebCamDevice> Devices();

    explicit WebCamTexture(std::string deviceName);
    ~WebCamTexture() override;

    /// A camera that cannot be opened logs an error and stops playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return feed != nullptr; }
    /// Whether a picture has arrived since `Play`.
    bool HasPicture() const { return hasPicture; }

private:
    void OnFrameBegin();

    std::unique_ptr<CameraFeed> feed;
    bool hasPicture = false;
};

}  // namespace Engine
