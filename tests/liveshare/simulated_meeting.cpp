#include "simulated_meeting.h"

#include <nlohmann/json.hpp>

namespace Testing {

using Engine::MeetingChannel;

class SimulatedMeeting::Channel final : public MeetingChannel {
public:
    explicit Channel(SimulatedMeeting& meeting) : meeting(meeting) {}

    Status GetMeetingStatus() const override {
        if (!present) return Status::NoMeeting;
        return meeting.AnyoneInParty() ? Status::PartyRunning : Status::NoParty;
    }
    bool InCoDoingSession() const override { return inParty; }
    int GetMeetingInfo() const override { return meeting.PartySize(); }
    bool Connect() override { return inParty = present; }
    void Disconnect() override { inParty = false; }
    void SendMessage(const std::string& text) override {
        if (inParty) meeting.Broadcast(this, text);
    }

    void Leave() {
        inParty = present = false;
        onMeetingEnded(false);
    }

    SimulatedMeeting& meeting;
    bool present = true;
    bool inParty = false;
};

std::shared_ptr<MeetingChannel> SimulatedMeeting::Join() {
    const auto device = std::make_shared<Channel>(*this);
    devices.push_back(device);
    return device;
}

void SimulatedMeeting::Drop(const std::shared_ptr<MeetingChannel>& device) {
    std::static_pointer_cast<Channel>(device)->Leave();
}

void SimulatedMeeting::Advance(float seconds) {
    now += seconds;
    while (!post.empty() && post.begin()->first.first <= now) {
        const Letter letter = std::move(post.begin()->second);
        post.erase(post.begin());
        if (const auto to = letter.to.lock(); to && to->inParty) to->onMessage(letter.text);
    }
}

void SimulatedMeeting::Inject(const std::string& text) { Broadcast(nullptr, text); }

int SimulatedMeeting::CountSent(int transactionType) const {
    return static_cast<int>(std::ranges::count_if(sent, [transactionType](const std::string& text) {
        const auto json = nlohmann::json::parse(text, nullptr, false);
        return json.is_object() && json.value("transactionType", -1) == transactionType;
    }));
}

void SimulatedMeeting::Broadcast(const Channel* from, const std::string& text) {
    sent.push_back(text);
    std::uniform_real_distribution<double> delay(weather.shortestDelay, weather.longestDelay);
    std::bernoulli_distribution lost(weather.dropChance);
    for (const auto& weak : devices) {
        const auto to = weak.lock();
        if (!to || to.get() == from || !to->inParty || lost(random)) continue;
        double& last = lastDue[{from, to.get()}];
        last = std::max(last, now + delay(random));
        post.emplace(std::pair(last, nextOrder++), Letter{to, text});
    }
}

bool SimulatedMeeting::AnyoneInParty() const { return PartySize() > 0; }

int SimulatedMeeting::PartySize() const {
    return static_cast<int>(std::ranges::count_if(devices, [](const std::weak_ptr<Channel>& weak) {
        const auto device = weak.lock();
        return device && device->inParty;
    }));
}

}  // namespace Testing
