/*
 * Shows a camera's pictures in a texture. `Play` opens a feed under the texture's name, and at the
 * start of each frame the handler moves a newly arrived picture, if there is one, into the
 * texture. `Stop` drops the feed, as does an error while polling, and the handler then has nothing
 * to do.
 */
#include "engine/media/web_cam_texture.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/media/camera_feed.h"
#include "engine/scene/world.h"

namespace Engine {

const Setting<std::string> cameraSetting("camera");

std::vector<WebCamDevice> WebCamTexture::Devices() {
    const std::string chosen = cameraSetting.Get();
    std::vector<WebCamDevice> devices;
    std::error_code missing;
    if (chosen.empty()) {
        for (std::string& path : CameraFeed::FindDevices()) devices.push_back({std::move(path)});
    } else if (chosen != "none" && std::filesystem::exists(chosen, missing)) {
        devices.push_back({chosen});
    }
    return devices;
}

WebCamTexture::WebCamTexture(std::string deviceName) : Texture(1, 1, Bytes{0, 0, 0, 0xFF}) {
    name = std::move(deviceName);
    mipmaps = false;
    World::Current().onFrameBegin += Bind(this, &WebCamTexture::OnFrameBegin);
}

// Defined here because destroying the feed needs the complete `CameraFeed`, which the header only
// declares.
WebCamTexture::~WebCamTexture() = default;

void WebCamTexture::Play() {
    if (IsPlaying()) return;
    hasPicture = false;
    feed = CameraFeed::Open(name);
}

void WebCamTexture::Stop() { feed = nullptr; }

void WebCamTexture::OnFrameBegin() {
    try {
        auto frame = feed ? feed->Poll() : std::nullopt;
        if (!frame) return;
        SetPixels(frame->width, frame->height, std::move(frame->rgba));
        hasPicture = true;
    } catch (const Error& error) {
        Log::Error("The camera {0} cannot be used: {1}", name, error.Message());
        Stop();
    }
}

}  // namespace Engine
