#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/loopback.h"
#include "support/test_paths.h"

namespace Testing {

/// nginx on loopback, serving a folder of its own over TLS with a certificate made for the occasion.
class WebServer {
public:
    /// `directives` go into its server block, as in "location /old { return 302 /new; }".
    explicit WebServer(const std::string& directives = {});
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;
    ~WebServer();

    int Port() const { return port.Number(); }
    /// "https://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path = {}) const;
    std::filesystem::path Root() const { return folder / "root"; }
    std::filesystem::path CertificateFile() const { return folder / "certificate.pem"; }
    /// Has the current run of the program trust the certificate.
    void Trust() const;

    /// Creates or replaces a file, with a later modification date than any before. `path` begins with "/".
    void Put(const std::string& path, std::string_view content);
    /// "GET /a.json" for every request that was answered since the last call.
    std::vector<std::string> TakeRequests();

    /// While it is stopped, connections to its port are refused.
    void Stop();
    void Start(const std::string& directives = {});

private:
    void WaitUntilAnswering();

    TemporaryFolder folder;
    ReservedPort port;
    pid_t process = 0;
    int filesPut = 0;
    std::size_t requestsTaken = 0;
};

}  // namespace Testing
