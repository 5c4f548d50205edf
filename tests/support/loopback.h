#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

// What the tests' real servers have in common.
namespace Testing {

sockaddr_in Loopback(int port);

/// Runs a command in a folder; it is killed should the test program die.
pid_t SpawnIn(const std::filesystem::path& folder, const std::string& command);
void Kill(pid_t process);

/// Writes certificate.pem and key.pem, for 127.0.0.1.
void MakeCertificate(const std::filesystem::path& folder);

/// A free port, which a server may listen on but tests that run side by side are not given.
class ReservedPort {
public:
    ReservedPort();
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;
    ~ReservedPort();

    int Number() const { return number; }

private:
    int socket = -1;  // bound, but not listening
    int number = 0;
};

}  // namespace Testing
