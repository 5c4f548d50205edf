#pragma once

#include <string>

#include "engine/base/callback_list.h"

/// What the game may know and ask of the device. The "device" table of the settings file holds over each fact.
namespace Engine::Device {

/// In Android's terms: 33 with a camera and 25 without, so that a device without one is never asked for it.
int ApiLevel();
/// In megabytes.
int SystemMemorySize();
int GraphicsMemorySize();
/// "US"; empty when the locale names no country.
std::string LocaleCountry();
std::string Model();
std::string OperatingSystem();

/// Without an accelerometer, keys stand in for tilting.
bool HasAccelerometer();

/// What the game wants of the window; the main loop reads it every frame.
struct Wishes {
    int targetFrameRate = 60;
    bool keepScreenAwake = false;
    /// Set while cards are up. Where keys play, the window then turns to landscape so that nobody reads sideways.
    bool contentIsSideways = false;
};
Wishes& Wants();

/// What the main loop has found out.
struct Attachments {
    bool accelerometer = false;
    std::string launchLink;  // the link that the game was started with, if any
    /// A link that arrives while the game runs.
    CallbackList<const std::string&> onLink;
};
Attachments& Attached();

}  // namespace Engine::Device
