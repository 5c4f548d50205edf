#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/ui/input.h"

namespace Engine {

/// Which side is up, by a reading whose x is to the right, y to the top and z out of the screen. Near the border
/// between two sides `previous` stays, so that the answer does not flicker.
DeviceOrientation OrientationOf(Vec3 acceleration, DeviceOrientation previous);

/// The sensor that feels gravity.
class Accelerometer {
public:
    virtual ~Accelerometer() = default;

    /// SDL's, or else the first among Linux's industrial I/O devices; null when there is none.
    static std::unique_ptr<Accelerometer> Find(const std::filesystem::path& iioDevices = "/sys/bus/iio/devices");

    /// Tells `Input` when the orientation has changed.
    void Poll();

protected:
    /// In any unit; zero when there is no reading.
    virtual Vec3 Read() = 0;

private:
    DeviceOrientation orientation = DeviceOrientation::Portrait;
};

/// Keys in place of tilting: Space puts the phone on the forehead, Down tilts it down and Up tilts it up. Even the
/// shortest tap holds a tilt long enough to count.
class TiltKeys {
public:
    /// After each frame.
    void Update();

private:
    void Tilt(DeviceOrientation orientation);

    std::optional<Key> tiltingKey;
    double tiltedAt = 0;
    int tiltedInFrame = 0;
    bool isOnForehead = false;
    bool wasSideways = false;
};

}  // namespace Engine
