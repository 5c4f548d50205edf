#pragma once

#include <string>

#include "support/loopback.h"
#include "support/test_paths.h"

namespace Testing {

/// Mosquitto on loopback: open to all, or over TLS and only for the user "host" with the password "secret".
class Broker {
public:
    explicit Broker(bool secure = false);
    ~Broker() { Stop(); }

    std::string Url(const std::string& meeting) const;
    std::filesystem::path CertificateFile() const { return folder / "certificate.pem"; }

    /// It takes a moment to listen; clients keep trying.
    void Start();
    void Stop();

private:
    TemporaryFolder folder;
    ReservedPort port;
    bool secure;
    pid_t process = 0;
};

}  // namespace Testing
