#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/input.h"

namespace Brisko {

using namespace Engine;

/// Reports an orientation only after it has held for a moment, so a shaky hand answers no card.
class DeviceOrientationProxy final : public Component {
public:
    DeviceOrientation Orientation() const { return orientation; }

    CallbackList<DeviceOrientation> onOrientationChange;
    float orientationChangeDelay = 0.1f;  // seconds

protected:
    void OnCreate() override;
    void Update() override;

private:
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    DeviceOrientation pendingOrientation = DeviceOrientation::Unknown;
    float timePassed = 0;  // seconds
};

/// The Android permissions that recording a round takes, by the system's version.
namespace AndroidPermissionManager {
/// The API level, or 0 when it cannot be read.
int GetNativeOSVersion();
/// In the order in which they are asked for.
std::vector<std::string> GetCameraPermissionsToRequest();
bool HasCameraPermissions();
}  // namespace AndroidPermissionManager

/// What the device's system version allows.
namespace AndroidUtils {
int GetSDKLevel();
/// Older systems never record and are never asked for the camera.
bool IsCameraCaptureCompatible();
}  // namespace AndroidUtils

}  // namespace Brisko
