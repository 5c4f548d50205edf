/*
 * Answers questions about the device, mostly by taking a setting from the "device" table when it
 * is set and otherwise asking SDL, the kernel or the camera list. Each answer is worked out on the
 * spot, except the detected API level, which is kept in a RunLocal object. Wishes and Attachments
 * are kept the same way and are shared with the main loop, which fills in the attachments before
 * the first scene loads and reads the wishes after each step.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>

#include "engine/base/run_local.h"
#include "engine/base/setting.h"
#include "engine/base/text.h"
#include "engine/media/web_cam_texture.h"

namespace Engine::Device {
namespace {

const Setting<std::int64_t> apiLevelSetting("device.api-level");
const Setting<std::int64_t> memorySetting("device.memory");
const Setting<std::int64_t> graphicsMemorySetting("device.graphics-memory");
const Setting<std::string> countrySetting("device.country");
const Setting<std::string> modelSetting("device.model");

/// The game asks every frame, and finding cameras means opening devices.
struct DetectedApiLevel {
    // The search runs as the object is made, so later calls only read the number.
    int level = WebCamTexture::Devices().empty() ? 25 : 33;
};

}  // namespace

int ApiLevel() {
    // A set level also spares the camera search, since RunLocal is then not reached.
    return apiLevelSetting.IsSet() ? static_cast<int>(apiLevelSetting.Get()) : RunLocal<DetectedApiLevel>().level;
}

int SystemMemorySize() { return memorySetting.IsSet() ? static_cast<int>(memorySetting.Get()) : SDL_GetSystemRAM(); }

int GraphicsMemorySize() {
    // OpenGL ES cannot tell, and on most of our devices the two share their memory.
    return graphicsMemorySetting.IsSet() ? static_cast<int>(graphicsMemorySetting.Get()) : SystemMemorySize();
}

std::string LocaleCountry() {
    if (countrySetting.IsSet()) return countrySetting.Get();
    // SDL hands over the list for the caller to free, with the most preferred locale first. The
    // country is copied into the returned string before the list goes.
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> preferred(SDL_GetPreferredLocales(), &SDL_free);
    return preferred && preferred->language && preferred->country ? preferred->country : "";
}

std::string Model() {
    if (modelSetting.IsSet()) return modelSetting.Get();
    for (const char* file : {"/sys/firmware/devicetree/base/model", "/sys/class/dmi/id/product_name"}) {
        std::string model;
        // The device tree ends its text with a NUL, where the reading stops; the DMI file has
        // none, so it is read whole and Trim takes off its newline. A file that is missing or
        // blank passes the turn to the next.
        if (std::getline(std::ifstream(file), model, '\0') && !Trim(model).empty()) return Trim(model);
    }
    return "Unknown device";
}

std::string OperatingSystem() {
    utsname system = {};
    ::uname(&system);
    return Format("{0} {1}", system.sysname, system.release);
}

bool HasAccelerometer() { return Attached().accelerometer; }

Wishes& Wants() { return RunLocal<Wishes>(); }

Attachments& Attached() { return RunLocal<Attachments>(); }

}  // namespace Engine::Device
