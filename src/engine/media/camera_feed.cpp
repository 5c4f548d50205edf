/*
 * Delivers camera pictures as RGBA frames, from a V4L2 device or from a video file in its place.
 * `Open` picks the source by the kind of path, and the caller polls either one alike. A file is
 * decoded at a position that follows the frame time. A device is opened and read on a thread of
 * its own, which leaves its newest picture or its failure under a mutex for the next `Poll`.
 */
#include "engine/media/camera_feed.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/error.h"
#include "engine/base/time.h"

namespace Engine {
namespace {

// A wish only: the driver may settle on another size, and `Device` then works with what it was
// given.
constexpr int wantedWidth = 1280;
constexpr int wantedHeight = 720;
// Also about the longest that an idle reader waits before it looks at its stop token again.
constexpr int pollMilliseconds = 50;

class FileFeed final : public CameraFeed {
public:
    explicit FileFeed(const std::string& path) : stream(path, wantedWidth) {}

    std::optional<VideoFrame> Poll() override {
        position += Time::UnscaledDeltaTime();
        // Starts over at exactly 0 and drops the excess: in a clip of 10 s, 9.99 + 0.02 leads to
        // 0, not to 0.01.
        if (position >= stream.Duration()) position = 0;
        auto frame = stream.Poll(position);
        // The stream reports failure as text; it is thrown here, so that both kinds of feed fail
        // in the same way.
        if (!stream.Failure().empty()) throw Error(ErrorKind::Io, stream.Failure());
        return frame;
    }

private:
    VideoStream stream;
    double position = 0;
};

/// An open V4L2 device. The library converts whatever it delivers to RGB.
class Device {
public:
    explicit Device(const std::string& path) : descriptor(v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {
        // When a constructor throws, its destructor does not run, so an invalid descriptor is
        // never closed.
        if (descriptor < 0) ThrowLastError();
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() { v4l2_close(descriptor); }

    // Must come before `Read`, which fills the buffer sized here.
    void ChooseFormat() {
        v4l2_format request = {.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
        request.fmt.pix = {.width = wantedWidth, .height = wantedHeight, .pixelformat = V4L2_PIX_FMT_RGB24};
        if (v4l2_ioctl(descriptor, VIDIOC_S_FMT, &request) < 0) ThrowLastError();
        format = request.fmt.pix;
        // VIDIOC_S_FMT may succeed and still put another format in the request, so the answer is
        // checked.
        if (format.pixelformat != V4L2_PIX_FMT_RGB24) throw Error(ErrorKind::Io, "Its picture format is unknown.");
        // Rows may be padded, but never count as shorter than their pixels: at 1280 wide, a
        // reported 0 becomes 3840 bytes.
        format.bytesperline = std::max(format.bytesperline, format.width * 3);
        rgb.resize(std::size_t{format.bytesperline} * format.height);
    }

    /// Nothing when no picture comes within a moment.
    std::optional<VideoFrame> Read() {
        if (v4l2_read(descriptor, rgb.data(), rgb.size()) > 0) return ToFrame();
        // The device does not block, so EAGAIN only means that no picture is ready yet. After the
        // wait below the caller gets nothing even if one has come; the next call fetches it.
        if (errno != EAGAIN && errno != EINTR) ThrowLastError();
        pollfd readable = {.fd = descriptor, .events = POLLIN};
        poll(&readable, 1, pollMilliseconds);
        return std::nullopt;
    }

private:
    // Reads `errno`, so no other call may come between the failure and this one.
    [[noreturn]] static void ThrowLastError() { throw Error(ErrorKind::Io, std::generic_category().message(errno)); }

    VideoFrame ToFrame() const {
        // Filled with 0xFF beforehand, so that copying three bytes per pixel leaves the alpha
        // opaque.
        Bytes rgba(std::size_t{format.width} * format.height * 4, 0xFF);
        std::uint8_t* to = rgba.data();
        for (std::size_t row = 0; row < format.height; ++row) {
            const std::uint8_t* from = &rgb[row * format.bytesperline];
            for (std::size_t x = 0; x < format.width; ++x, from += 3, to += 4) std::copy_n(from, 3, to);
        }
        return {static_cast<int>(format.width), static_cast<int>(format.height), std::move(rgba)};
    }

    int descriptor;
    v4l2_pix_format format = {};
    Bytes rgb;
};

// Errors in opening the device also happen on the thread, so they show up in `Poll` and not in the
// constructor.
class DeviceFeed final : public CameraFeed {
public:
    explicit DeviceFeed(const std::string& path)
        : reader([this, path](const std::stop_token& stop) { Run(path, stop); }) {}

    std::optional<VideoFrame> Poll() override {
        const std::scoped_lock lock(mutex);
        // The failure stays, so every later call throws too, and a picture still waiting is not
        // delivered.
        if (failure) std::rethrow_exception(failure);
        return std::exchange(latest, std::nullopt);
    }

private:
    void Run(const std::string& path, const std::stop_token& stop) {
        try {
            Device device(path);
            device.ChooseFormat();
            while (!stop.stop_requested()) {
                auto frame = device.Read();
                // Locked only after the read, so that `Poll` never waits for the camera.
                const std::scoped_lock lock(mutex);
                // A newer picture replaces one not yet fetched, and a read without a picture
                // leaves it in place.
                if (frame) latest = std::move(frame);
            }
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is kept
            // for `Poll` to rethrow.
            const std::scoped_lock lock(mutex);
            failure = std::current_exception();
        }
    }

    std::mutex mutex;
    std::optional<VideoFrame> latest;
    std::exception_ptr failure;
    std::jthread reader;  // last, so that it ends first
};

bool CanFilm(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    v4l2_capability abilities = {};
    const bool answered = ioctl(descriptor, VIDIOC_QUERYCAP, &abilities) == 0;
    close(descriptor);
    // `device_caps` speaks for this node alone. One camera can have several nodes, some of which
    // deliver no pictures.
    return answered && (abilities.device_caps & V4L2_CAP_VIDEO_CAPTURE);
}

}  // namespace

std::vector<std::string> CameraFeed::FindDevices() {
    std::vector<std::string> paths;
    std::error_code noDevices;
    // With the error code a missing folder yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/video4linux", noDevices)) {
        const std::string path = "/dev" / entry.path().filename();
        if (CanFilm(path)) paths.push_back(path);
    }
    std::ranges::sort(paths);
    return paths;
}

std::unique_ptr<CameraFeed> CameraFeed::Open(const std::string& path) {
    std::error_code missing;
    // A path that does not exist is no character device either, so it goes to `FileFeed`.
    if (std::filesystem::is_character_file(path, missing)) return std::make_unique<DeviceFeed>(path);
    return std::make_unique<FileFeed>(path);
}

}  // namespace Engine
