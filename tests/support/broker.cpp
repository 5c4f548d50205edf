/*
 * Runs a real mosquitto process in a temporary folder on a reserved port. The constructor writes
 * the configuration, and Start and Stop can then replace the process while folder, port and Url
 * stay the same.
 */
#include "support/broker.h"

#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <utility>

#include "engine/base/text.h"

namespace Testing {

Broker::Broker(bool secure) : secure(secure) {
    std::ofstream configuration(folder / "mosquitto.conf");
    // Started by root it would otherwise become a user who cannot read the folder; for anyone else the line is idle.
    configuration << "user root\nset_tcp_nodelay true\nlistener " << port.Number() << " 127.0.0.1\n";
    if (secure) {
        MakeCertificate(folder.Path());
        ::waitpid(SpawnIn(folder.Path(), "mosquitto_passwd -b -c passwords host secret"), nullptr, 0);
    }
    configuration << (secure ? "certfile certificate.pem\nkeyfile key.pem\npassword_file passwords\n"
                             : "allow_anonymous true\n");
    // Closing flushes the file, which must be complete before the new process reads it.
    configuration.close();
    Start();
}

std::string Broker::Url(const std::string& meeting) const {
    return Engine::Format("{0}://127.0.0.1:{1}/{2}", secure ? "mqtts" : "mqtt", port.Number(), meeting);
}

void Broker::Start() {
    Stop();
    process = SpawnIn(folder.Path(), "mosquitto -c mosquitto.conf 2>broker.log");
}

// The exchange leaves 0 behind, which Kill ignores, so stopping twice or before any start does
// nothing.
void Broker::Stop() { Kill(std::exchange(process, 0)); }

void Broker::Pause() { ::kill(process, SIGSTOP); }

void Broker::Resume() { ::kill(process, SIGCONT); }

}  // namespace Testing
