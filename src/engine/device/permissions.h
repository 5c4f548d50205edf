#pragma once

#include <string>
#include <vector>

#include "engine/base/callback.h"

/// The player's leave to use the camera, the microphone and their pictures, under Android's names. A grant is
/// remembered; "permissions.camera", "permissions.microphone" and "permissions.storage" in the settings hold over it.
namespace Engine::Permissions {

inline constexpr const char* camera = "android.permission.CAMERA";
inline constexpr const char* recordAudio = "android.permission.RECORD_AUDIO";
inline constexpr const char* readMediaImages = "android.permission.READ_MEDIA_IMAGES";
inline constexpr const char* readMediaVideo = "android.permission.READ_MEDIA_VIDEO";
inline constexpr const char* readExternalStorage = "android.permission.READ_EXTERNAL_STORAGE";
inline constexpr const char* writeExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

bool IsGranted(const std::string& permission);

/// What became of each permission asked for, told once it is known, on the main thread. One that the settings fix is
/// told at once: granted, or denied for good.
struct Answers {
    Callback<const std::string&> onGranted;
    Callback<const std::string&> onDenied;
    Callback<const std::string&> onDeniedAndDontAskAgain;
};

/// Asks in one dialog for those that are missing. Game time stands still and the focus is lost until it is answered.
void Request(const std::vector<std::string>& permissions, Answers answers = {});

}  // namespace Engine::Permissions
