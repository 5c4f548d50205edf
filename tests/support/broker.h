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
    /// Holds the broker where it stands, as a machine too busy to run it would, and lets it go on; connections stay.
    void Pause();
    void Resume();

private:
    TemporaryFolder folder;
    ReservedPort port;
    bool secure;
    pid_t process = 0;
};

}  // namespace Testing
