#include "support/web_server.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

WebServer::WebServer(const std::string& directives) {
    ::setenv("no_proxy", "127.0.0.1", 1);
    fs::create_directory(Root());
    MakeCertificate(folder.Path());
    Start(directives);
}

WebServer::~WebServer() { Stop(); }

std::string WebServer::Url(const std::string& path) const {
    return Format("https://127.0.0.1:{0}{1}", port.Number(), path);
}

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

void WebServer::Stop() { Kill(std::exchange(process, 0)); }

void WebServer::Start(const std::string& directives) {
    Stop();
    std::ofstream(folder / "nginx.conf") << Format(configuration, port.Number(), directives);
    process = SpawnIn(folder.Path(), "nginx -p \"$PWD\" -c nginx.conf -e stderr 2>errors.log");
    WaitUntilAnswering();
}

void WebServer::WaitUntilAnswering() {
    const sockaddr_in address = Loopback(port.Number());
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
