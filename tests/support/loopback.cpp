/*
 * Holds the process and port plumbing that the servers of the tests share. A ReservedPort keeps a
 * number taken while a server listens on it through a socket of its own, and SpawnIn and Kill
 * frame the life of a child process.
 */
#include "support/loopback.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace Testing {

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

pid_t SpawnIn(const std::filesystem::path& folder, const std::string& command) {
    // The shell's exec replaces the shell with the command, so the returned pid is the command's
    // own and Kill hits it directly.
    const std::string line = "PATH=$PATH:/usr/sbin; exec " + command;
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::chdir(folder.c_str()) == 0) ::execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    ::_exit(EXIT_FAILURE);
}

void Kill(pid_t process) {
    // kill would take 0 for the caller's whole process group and -1 for every process it may
    // signal.
    if (process <= 0) return;
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
}

void MakeCertificate(const std::filesystem::path& folder) {
    ::waitpid(SpawnIn(folder,
                      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
                      "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out certificate.pem 2>openssl.log"),
              nullptr, 0);
}

ReservedPort::ReservedPort() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    const int on = 1;
    // The bind to port 0 comes before the sharing options, so the kernel picks a port that no
    // other socket shares.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("There is no free port.");
    }
    number = ntohs(address.sin_port);
}

ReservedPort::~ReservedPort() { ::close(socket); }

}  // namespace Testing
