/*
 * Passes on an orientation change only after it has lasted, and tells what the Android version
 * permits. Each update compares the raw reading with the confirmed value and with a candidate; a
 * candidate that outlasts the delay becomes the confirmed value and goes to the listeners. The
 * permission functions choose their list by API level, where an unreadable level counts as 0 and
 * gives the older list.
 */
#include "gameplay/device_orientation_proxy.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"

namespace Brisko {
namespace {

constexpr int firstLevelWithMediaPermissions = 33;
constexpr int firstLevelThatCaptures = 26;

}  // namespace

void DeviceOrientationProxy::OnCreate() {
    orientation = pendingOrientation = Input::Orientation();
    timePassed = 0;
}

void DeviceOrientationProxy::Update() {
    const DeviceOrientation raw = Input::Orientation();
    if (raw == orientation) {
        pendingOrientation = orientation;
        timePassed = 0;
        return;
    }
    // Each different reading starts the wait again from 0. With a delay of 0.1 and frames of 0.04
    // seconds, the next three frames add up to 0.04, 0.08 and 0.12, and the third reports the
    // change.
    if (raw != pendingOrientation) {
        pendingOrientation = raw;
        timePassed = 0;
        return;
    }
    timePassed += Time::DeltaTime();
    if (timePassed <= orientationChangeDelay) return;
    orientation = pendingOrientation;
    onOrientationChange(orientation);
}

namespace AndroidPermissionManager {

int GetNativeOSVersion() {
    try {
        return Device::ApiLevel();
    } catch (const std::exception& error) {
        Log::Error(std::string("Couldn't get the native OS version, make sure you are running on an Android device: ") +
                   error.what());
        return 0;
    }
}

std::vector<std::string> GetCameraPermissionsToRequest() {
    if (GetNativeOSVersion() >= firstLevelWithMediaPermissions) {
        return {Permissions::camera, Permissions::recordAudio, Permissions::readMediaImages,
                Permissions::readMediaVideo};
    }
    return {Permissions::camera, Permissions::recordAudio, Permissions::writeExternalStorage};
}

bool HasCameraPermissions() {
    for (const auto& permission : GetCameraPermissionsToRequest()) {
        if (!Permissions::IsGranted(permission)) return false;
    }
    return true;
}

}  // namespace AndroidPermissionManager

namespace AndroidUtils {

int GetSDKLevel() { return Device::ApiLevel(); }

bool IsCameraCaptureCompatible() { return GetSDKLevel() >= firstLevelThatCaptures; }

}  // namespace AndroidUtils

}  // namespace Brisko
