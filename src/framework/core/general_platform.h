#pragma once

#include "engine/base/enum_names.h"

namespace Norvane {

/// The families of devices, for settings that differ between them.
enum class GeneralPlatform {
    Other = -2,
    Any = -1,
    Unknown = 0,
    Android,
    iOS,
    Standalone,
    WebPlayer,
    WebGL,
    Playstation,
    Xbox,
    Tizen,
    Nintendo,
};
ENGINE_ENUM_NAMES(GeneralPlatform, Other, Any, Unknown, Android, iOS, Standalone, WebPlayer, WebGL, Playstation, Xbox,
                  Tizen, Nintendo)

namespace GeneralPlatformUtils {

/// The family that the program was built for.
constexpr GeneralPlatform GetActivePlatform() {
#if defined(__ANDROID__)
    return GeneralPlatform::Android;
#elif defined(__TIZEN__)
    return GeneralPlatform::Tizen;
#elif defined(__EMSCRIPTEN__)
    return GeneralPlatform::WebGL;
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__) || defined(__ENVIRONMENT_TV_OS_VERSION_MIN_REQUIRED__)
    return GeneralPlatform::iOS;
#elif defined(__linux__) || defined(__APPLE__) || defined(_WIN32)
    return GeneralPlatform::Standalone;
#else
    return GeneralPlatform::Unknown;
#endif
}

}  // namespace GeneralPlatformUtils
}  // namespace Norvane
