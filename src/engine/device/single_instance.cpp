/*
 * Lets an exclusive lock on the data folder decide which launch is the first, and sends the links
 * of later ones to it as datagrams. The constructor tries the lock and then the sending, in turn,
 * until one succeeds. The lock alone decides, so a socket file left behind by a crash is simply
 * replaced.
 */
#include "engine/device/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

// The other launch may be just starting, or just ending: it has three seconds to answer or to let go of the lock.
constexpr int attempts = 100;
constexpr auto pauseBetweenAttempts = std::chrono::milliseconds(30);

int OpenFolder(const std::filesystem::path& folder) {
    // Not looked at: if there is still no folder, the open below fails and reports it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) throw Error(ErrorKind::Io, Format("can't use '{0}' as the data folder", folder.string()));
    return descriptor;
}

/// By way of the open folder, because a socket's path must be short and the folder's need not be.
sockaddr_un SocketIn(int folder) {
    // The rest of the address starts as zeros, so a copy of at most one byte less than the array
    // stays terminated. The path works only while the folder's descriptor is open.
    sockaddr_un address = {.sun_family = AF_UNIX};
    Format("/proc/self/fd/{0}/.links", folder).copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

}  // namespace

SingleInstance::Descriptor::~Descriptor() { ::close(number); }

SingleInstance::SingleInstance(const std::filesystem::path& folder, const std::string& link)
    : lockedFolder(OpenFolder(folder)), socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    const sockaddr_un path = SocketIn(lockedFolder.number);
    const auto* address = reinterpret_cast<const sockaddr*>(&path);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (::flock(lockedFolder.number, LOCK_EX | LOCK_NB) == 0) {
            isFirst = true;
            ::unlink(path.sun_path);
            if (::bind(socket.number, address, sizeof path) == 0) ::chmod(path.sun_path, S_IRUSR | S_IWUSR);
            return;
        }
        // An empty link sends zero bytes, which counts as delivered too.
        if (::sendto(socket.number, link.data(), link.size(), 0, address, sizeof path) >= 0) return;
        std::this_thread::sleep_for(pauseBetweenAttempts);
    }
    throw Error(ErrorKind::Io, Format("the game that runs on '{0}' does not answer", folder.string()));
}

SingleInstance::~SingleInstance() {
    if (isFirst) ::unlink(SocketIn(lockedFolder.number).sun_path);
}

std::optional<std::string> SingleInstance::Receive() const {
    // Peeks at the full length of the next datagram without taking it, so that the buffer fits
    // exactly. Zero is a launch without a link and gives an empty string; a negative result, as
    // when none waits, gives nothing.
    const ssize_t length = ::recv(socket.number, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    if (length < 0) return std::nullopt;
    std::string link(length, '\0');
    ::recv(socket.number, link.data(), link.size(), 0);
    return link;
}

}  // namespace Engine
