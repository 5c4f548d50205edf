/*
 * Serves one connection at a time on a background thread: accept, wait for the first bytes, send
 * the reply made for that connection number, read on briefly, close. The replies function
 * therefore runs on that thread, not on the test's. The file also makes the replies themselves,
 * one fixed packet and a seeded random family.
 */
#include "support/fake_broker.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

#include "engine/base/text.h"

namespace Testing {
namespace {

// Also bounds how long an idle Serve takes to notice a stop request.
constexpr int pollMilliseconds = 50;
constexpr int connectWaitMilliseconds = 2000;
constexpr int lingerMilliseconds = 200;
constexpr std::string_view deadlyAuthHex =
    "fd3feb3c9250b7974a9b528b69636321a461b55ef55b7beafd809a9a9e925b79a6342fa0fdb8b294d97fc6103d92089b25fa5e039f52a8"
    "e8a95f64d6589c1f7844";

bool Readable(int socket, int milliseconds) {
    pollfd wanted{.fd = socket, .events = POLLIN, .revents = 0};
    return ::poll(&wanted, 1, milliseconds) > 0;
}

/// Reads what has come, if anything; false once the other side has hung up.
bool Drain(int socket, int milliseconds) {
    char buffer[4096];
    return Readable(socket, milliseconds) && ::recv(socket, buffer, sizeof buffer, 0) > 0;
}

}  // namespace

FakeBroker::FakeBroker(Replies replies)
    : replies(std::move(replies)), listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address = Loopback(port.Number());
    const int on = 1;
    // The ReservedPort member keeps its own socket bound to this port, and a second bind succeeds
    // only because both sockets set SO_REUSEPORT.
    if (::setsockopt(listener, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0 ||
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0) {
        throw std::runtime_error("The fake broker can't listen.");
    }
    // Started once the socket listens, so a client may connect as soon as the constructor returns.
    thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

FakeBroker::~FakeBroker() {
    // Assigning an empty jthread requests the stop and joins, so the listener is closed only after
    // Serve has left it.
    thread = {};
    ::close(listener);
}

std::string FakeBroker::Url(const std::string& meeting) const {
    return Engine::Format("mqtt://{0}/{1}", Address(), meeting);
}

std::string FakeBroker::Address() const { return Engine::Format("127.0.0.1:{0}", port.Number()); }

void FakeBroker::Serve(const std::stop_token& stop) {
    for (int connection = 0; !stop.stop_requested();) {
        if (!Readable(listener, pollMilliseconds)) continue;
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        Answer(connection++, socket);
        ::close(socket);
        // Raised after the close, so a test that sees the new count knows that this connection is
        // over.
        ++answered;
    }
}

void FakeBroker::Answer(int connection, int socket) const {
    if (!Drain(socket, connectWaitMilliseconds)) return;
    const std::string reply = replies(connection);
    // MSG_NOSIGNAL turns a client that has already gone into an error here instead of a SIGPIPE
    // that would end the test program.
    if (::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) return;
    // Closing with unread input can reset the connection and cost the client the reply. Each
    // successful read counts as 50 ms however quick it was, so there are at most four, and the
    // first quiet 50 ms ends the loop.
    for (int elapsed = 0; elapsed < lingerMilliseconds && Drain(socket, pollMilliseconds);) elapsed += pollMilliseconds;
}

std::string DeadlyAuthPacket() {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < deadlyAuthHex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(deadlyAuthHex.substr(at, 2)), nullptr, 16));
    return bytes;
}

FakeBroker::Replies RandomReplies(std::uint32_t seed) {
    return [seed](int connection) {
        // A fresh generator for each call makes a reply depend only on the sum of seed and
        // connection number: seed 7 with connection 2 repeats seed 8 with connection 1.
        std::mt19937 random(seed + static_cast<std::uint32_t>(connection));
        const auto below = [&](unsigned bound) { return static_cast<unsigned>(random() % bound); };
        const auto byte = [&] { return static_cast<char>(below(256)); };
        std::string reply;
        switch (below(3)) {
            case 0:
                for (unsigned left = 1 + below(200); left > 0; --left) reply += byte();
                return reply;
            // The explicit lengths keep the zero bytes, at which a plain literal would be cut off.
            case 1: reply = std::string("\x20\x02\x00\x00", 4); break;
            default: reply = std::string("\x20\x03\x00\x00\x00", 5);
        }
        for (unsigned packets = 1 + below(6); packets > 0; --packets) {
            // Below 128, so MQTT's variable-length size fits in the single byte written here.
            const unsigned length = below(64);
            reply += byte();
            reply += static_cast<char>(length);
            // Small values are the likely property kinds, lengths and reason codes.
            for (unsigned left = length; left > 0; --left)
                reply += below(4) == 0 ? static_cast<char>(below(8)) : byte();
        }
        return reply;
    };
}

}  // namespace Testing
