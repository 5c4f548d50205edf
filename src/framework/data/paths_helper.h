#pragma once

#include <filesystem>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "framework/norvane.h"

/// Where private and shared files are kept. The platforms that the game runs on have one folder for both.
namespace Norvane::PathsHelper {

inline std::filesystem::path InternalStoragePersistentPath() { return Application::PersistentDataPath(); }
inline std::filesystem::path ExternalStoragePersistentPath() { return Application::PersistentDataPath(); }
inline bool InternalAndExternalAreTheSame() {
    return InternalStoragePersistentPath() == ExternalStoragePersistentPath();
}

inline std::filesystem::path InternalStorageCachePath() {
    return Application::UserFolder("XDG_CACHE_HOME", ".cache") / ToLower(Application::productName);
}

inline void Initialize_Debug() {
    Log::Info("Internal storage path: '{0}'", InternalStoragePersistentPath().string());
    Log::Info("External storage path: '{0}'", ExternalStoragePersistentPath().string());
}

}  // namespace Norvane::PathsHelper
