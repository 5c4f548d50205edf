#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/meeting_channel.h"

namespace Testing {

/// A meeting held inside the test. Each device hears the texts of the others after a delay, unless the meeting loses
/// them; one sender's texts reach a listener in the order sent, as with a broker. Who is in the party travels the same
/// way, though it is never lost. Nothing arrives before `Advance`.
class SimulatedMeeting {
public:
    struct Weather {
        float shortestDelay = 0.02f;  // seconds
        float longestDelay = 0.02f;
        float dropChance = 0;
    };

    explicit SimulatedMeeting(std::uint32_t seed = 1) : random(seed) {}
    void Seed(std::uint32_t seed) { random.seed(seed); }

    /// A new device in the meeting. Letting go of the channel is the device vanishing without a word.
    std::shared_ptr<Engine::MeetingChannel> Join();
    /// Ends the meeting for one device, as a lost connection would.
    void Drop(const std::shared_ptr<Engine::MeetingChannel>& device);
    /// Hands over every text that falls due within the next `seconds`.
    void Advance(float seconds);
    /// A text from a stranger in the party, to everyone else in it.
    void Inject(const std::string& text);

    /// Every text sent so far, in order.
    const std::vector<std::string>& Sent() const { return sent; }
    /// How many of the sent texts are of this kind of message.
    int CountSent(int transactionType) const;

    Weather weather;

private:
    class Channel;
    struct Letter {
        std::weak_ptr<Channel> to;
        std::string text;
        const Channel* member = nullptr;  // instead of a text: this one's joining or leaving the party
        bool joined = false;
    };

    void Broadcast(const Channel* from, const std::string& text);
    void Announce(const Channel* member, bool joined);
    void Post(const Channel* from, const std::shared_ptr<Channel>& to, Letter letter, bool mayBeLost);

    std::mt19937 random;
    double now = 0;  // seconds
    std::uint64_t nextOrder = 0;
    std::vector<std::weak_ptr<Channel>> devices;
    std::map<std::pair<double, std::uint64_t>, Letter> post;  // by when it falls due
    std::map<std::pair<const Channel*, const Channel*>, double> lastDue;
    std::vector<std::string> sent;
};

}  // namespace Testing
