#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "support/loopback.h"

namespace Testing {

/// A server on loopback that plays a broker gone bad: it answers each connection's first bytes with a reply that the
/// test makes for it, reads for a moment and hangs up.
class FakeBroker {
public:
    /// The reply to the connection of that number, counting from 0.
    using Replies = std::function<std::string(int connection)>;

    explicit FakeBroker(Replies replies);
    FakeBroker(const FakeBroker&) = delete;
    FakeBroker& operator=(const FakeBroker&) = delete;
    ~FakeBroker();

    std::string Url(const std::string& meeting) const;
    std::string Address() const;
    /// How many connections have had their reply.
    int Answered() const { return answered; }

private:
    void Serve(const std::stop_token& stop);
    void Answer(int connection, int socket) const;

    Replies replies;
    ReservedPort port;
    int listener = -1;
    std::atomic<int> answered = 0;
    std::jthread thread;  // last, so that it stops first
};

/// The reply to CONNECT that killed the game inside its MQTT library: an AUTH packet with a property of no known kind.
std::string DeadlyAuthPacket();

/// Replies under a seed, the same for each connection number: raw noise, or a CONNACK (of either protocol level)
/// followed by packets of every type with plausible lengths and random bodies.
FakeBroker::Replies RandomReplies(std::uint32_t seed);

}  // namespace Testing
