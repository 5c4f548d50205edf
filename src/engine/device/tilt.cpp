/*
 * Turns an accelerometer's readings, or key presses in their place, into the device orientation
 * that Input is fed. Find prefers a sensor known to SDL and falls back on the kernel's IIO files;
 * Poll then reduces a reading to the side with the strongest pull. TiltKeys acts out the same
 * moves: Space brings the device to LandscapeLeft, and Down or Up tips it from there until the key
 * is let go.
 */
#include "engine/device/tilt.h"

#include <SDL.h>

#include <fstream>

#include "engine/base/text.h"
#include "engine/base/time.h"
#include "engine/device/device.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class SdlAccelerometer final : public Accelerometer {
public:
    explicit SdlAccelerometer(int index) : sensor(SDL_SensorOpen(index), &SDL_SensorClose) {}

private:
    Vec3 Read() override {
        Vec3 reading;
        // Writes three floats from x on, relying on x, y and z lying side by side.
        SDL_SensorGetData(sensor.get(), &reading.x, 3);
        return reading;
    }

    std::unique_ptr<SDL_Sensor, decltype(&SDL_SensorClose)> sensor;
};

class IioAccelerometer final : public Accelerometer {
public:
    explicit IioAccelerometer(fs::path device) : device(std::move(device)) {
        // A missing file reads as an empty line, fails the count of nine and is passed over; with
        // none of them the identity matrix stays.
        for (const char* name : {"mount_matrix", "in_mount_matrix", "in_accel_mount_matrix"}) {
            const auto numbers = Split(Line(name), ",;");
            if (numbers.size() != 9) continue;
            // The text runs row by row while glm indexes the column first: number 1, the second of
            // the first row, goes to mounting[1][0].
            for (int i = 0; i < 9; ++i) mounting[i % 3][i / 3] = Number(numbers[i]);
        }
    }

private:
    Vec3 Read() override {
        // Raw counts are enough, since OrientationOf only compares the axes with one another.
        return mounting *
               Vec3(Number(Line("in_accel_x_raw")), Number(Line("in_accel_y_raw")), Number(Line("in_accel_z_raw")));
    }

    std::string Line(const char* file) const {
        std::string line;
        std::getline(std::ifstream(device / file), line);
        return line;
    }

    static float Number(const std::string& text) {
        return static_cast<float>(Culture::Invariant().ParseDouble(text).value_or(0));
    }

    fs::path device;
    glm::mat3 mounting{1};  // how the chip lies in the device
};

}  // namespace

// The side that held before counts 15% more, so a device held near a diagonal doesn't flicker.
// From Portrait with y = 6.5, which weighs 7.475, an x of 7.2 changes nothing, but 7.6 gives
// LandscapeLeft. With no pull at all the previous side stays.
DeviceOrientation OrientationOf(Vec3 acceleration, DeviceOrientation previous) {
    using enum DeviceOrientation;
    constexpr float stickiness = 1.15f;
    const std::pair<DeviceOrientation, float> sides[] = {
        {LandscapeLeft, acceleration.x},       {LandscapeRight, -acceleration.x}, {Portrait, acceleration.y},
        {PortraitUpsideDown, -acceleration.y}, {FaceUp, acceleration.z},          {FaceDown, -acceleration.z},
    };
    DeviceOrientation best = previous;
    float strongest = 0;
    for (const auto& [side, pull] : sides) {
        const float weighted = side == previous ? pull * stickiness : pull;
        if (weighted <= strongest) continue;
        strongest = weighted;
        best = side;
    }
    return best;
}

std::unique_ptr<Accelerometer> Accelerometer::Find(const fs::path& iioDevices) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return std::make_unique<SdlAccelerometer>(i);
    }
    std::error_code missing;
    // A missing folder gives an empty loop, and so a null result.
    for (const fs::path& device : fs::directory_iterator(iioDevices, missing)) {
        if (fs::exists(device / "in_accel_z_raw", missing)) return std::make_unique<IioAccelerometer>(device);
    }
    return nullptr;
}

void Accelerometer::Poll() {
    // Only changes are fed, so that the keys work on a laptop that has a sensor.
    const DeviceOrientation now = OrientationOf(Read(), orientation);
    if (std::exchange(orientation, now) != now) Input::FeedOrientation(now);
}

void TiltKeys::Update() {
    constexpr double shortestTilt = 0.25;  // seconds
    constexpr int fewestFrames = 4;

    const bool sideways = Device::Wants().contentIsSideways;
    // Stands before the text-focus test, so the return to Portrait happens even while the player
    // is typing.
    if (std::exchange(wasSideways, sideways) && !sideways && isOnForehead) Tilt(DeviceOrientation::Portrait);
    if (Input::HasTextFocus()) return;

    if (tiltingKey) {
        // Even a short tap lasts long enough to be noticed: at 60 frames a second the quarter
        // second decides, at 10 the four frames, which take 0.4 seconds. Unscaled time runs on
        // while the game's is stopped.
        const bool hasCounted =
            Time::UnscaledTime() >= tiltedAt + shortestTilt && Time::FrameCount() >= tiltedInFrame + fewestFrames;
        if (hasCounted && !Input::IsKeyHeld(*tiltingKey)) Tilt(DeviceOrientation::LandscapeLeft);
        return;
    }
    if (Input::WasKeyPressed(Key::Space)) Tilt(DeviceOrientation::LandscapeLeft);
    for (const Key key : {Key::Down, Key::Up}) {
        if (!Input::WasKeyPressed(key) || Input::Orientation() != DeviceOrientation::LandscapeLeft) continue;
        Tilt(key == Key::Down ? DeviceOrientation::FaceDown : DeviceOrientation::FaceUp);
        // Set after Tilt, which clears it.
        tiltingKey = key;
        tiltedAt = Time::UnscaledTime();
        tiltedInFrame = Time::FrameCount();
    }
}

void TiltKeys::Tilt(DeviceOrientation orientation) {
    tiltingKey.reset();
    // Stays true while tipped face up or down, so those also return to Portrait when the content
    // stops being sideways.
    isOnForehead = orientation != DeviceOrientation::Portrait;
    Input::FeedOrientation(orientation);
}

}  // namespace Engine
