#include "support/web_server.h"

#include <arpa/inet.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/base/setting.h"
#include "engine/base/text.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Testing {
namespace {

constexpr std::string_view probePath = "/are-you-there";
constexpr std::string_view configuration = R"(
daemon off;
master_process off;
pid nginx.pid;
events {{ worker_connections 512; }}
http {{
    client_body_temp_path temp;
    proxy_temp_path temp;
    fastcgi_temp_path temp;
    uwsgi_temp_path temp;
    scgi_temp_path temp;
    log_format brief '$request_method $uri';
    access_log requests.log brief;
    server {{
        listen 127.0.0.1:{0} ssl reuseport;
        ssl_certificate certificate.pem;
        ssl_certificate_key key.pem;
        root root;
        {1}
    }}
}})";

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// Runs a command in a folder; it is killed should the test program die.
pid_t Spawn(const fs::path& folder, const std::string& command) {
    const std::string line = "PATH=$PATH:/usr/sbin; exec " + command;
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::chdir(folder.c_str()) == 0) ::execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    ::_exit(EXIT_FAILURE);
}

}  // namespace

WebServer::WebServer(const std::string& directives) {
    ::setenv("no_proxy", "127.0.0.1", 1);
    fs::create_directory(Root());
    ::waitpid(Spawn(folder.Path(),
                    "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
                    "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out certificate.pem 2>openssl.log"),
              nullptr, 0);

    // A socket that is bound but does not listen keeps tests that run side by side off the port.
    portReservation = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    const int on = 1;
    if (::bind(portReservation, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::setsockopt(portReservation, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
        ::getsockname(portReservation, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("There is no free port.");
    }
    port = ntohs(address.sin_port);
    Start(directives);
}

WebServer::~WebServer() {
    Stop();
    ::close(portReservation);
}

std::string WebServer::Url(const std::string& path) const { return Format("https://127.0.0.1:{0}{1}", port, path); }

void WebServer::Trust() const { Settings::Set("ca-file", CertificateFile().string()); }

void WebServer::Put(const std::string& path, std::string_view content) {
    const fs::path file = Root().string() + path;
    fs::create_directories(file.parent_path());
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << content;
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::minutes(++filesPut));
}

std::vector<std::string> WebServer::TakeRequests() {
    // nginx logs a request just after answering it, and before it accepts the next connection.
    if (process != 0) WaitUntilAnswering();
    std::ifstream log(folder / "requests.log");
    std::vector<std::string> requests;
    std::size_t count = 0;
    for (std::string line; std::getline(log, line);) {
        if (++count > requestsTaken && !line.ends_with(probePath)) requests.push_back(line);
    }
    requestsTaken = count;
    return requests;
}

void WebServer::Stop() {
    if (process == 0) return;
    ::kill(process, SIGKILL);
    ::waitpid(std::exchange(process, 0), nullptr, 0);
}

void WebServer::Start(const std::string& directives) {
    Stop();
    std::ofstream(folder / "nginx.conf") << Format(configuration, port, directives);
    process = Spawn(folder.Path(), "nginx -p \"$PWD\" -c nginx.conf -e stderr 2>errors.log");
    WaitUntilAnswering();
}

void WebServer::WaitUntilAnswering() {
    const sockaddr_in address = Loopback(port);
    const std::string request = Format("GET {0} HTTP/1.0\r\n\r\n", probePath);
    while (::waitpid(process, nullptr, WNOHANG) == 0) {
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        char first = 0;
        const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                              ::send(probe, request.data(), request.size(), MSG_NOSIGNAL) > 0 &&
                              ::recv(probe, &first, 1, 0) == 1;
        ::close(probe);
        if (answered) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    process = 0;
    std::string reason;
    std::getline(std::ifstream(folder / "errors.log"), reason);
    throw std::runtime_error("nginx has stopped: " + reason);
}

}  // namespace Testing
