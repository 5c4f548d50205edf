/*
 * Stands in for a meeting service within one process, with a clock that moves only when Advance is
 * called. A channel hands its texts and its comings and goings to the meeting, which queues one
 * letter per recipient with a drawn delay. Advance delivers those that are due, so a device knows
 * of the others only what has reached it so far. The meeting holds its devices weakly, while each
 * channel refers back to the meeting and must be destroyed before it.
 */
#include "simulated_meeting.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Testing {

using Engine::MeetingChannel;

class SimulatedMeeting::Channel final : public MeetingChannel {
public:
    explicit Channel(SimulatedMeeting& meeting) : meeting(meeting) {}

    ~Channel() override { meeting.Announce(this, false); }

    Status GetMeetingStatus() const override {
        if (!present) return Status::NoMeeting;
        return GetMeetingInfo() > 0 ? Status::PartyRunning : Status::NoParty;
    }
    bool InCoDoingSession() const override { return inParty; }
    int GetMeetingInfo() const override { return static_cast<int>(members.size()) + (inParty ? 1 : 0); }
    bool Connect() override {
        // Connecting again while in the party announces nothing. A device that has left the
        // meeting gets false and stays out.
        if (present && !inParty) meeting.Announce(this, true);
        return inParty = present;
    }
    void Disconnect() override {
        if (std::exchange(inParty, false)) meeting.Announce(this, false);
    }
    void SendMessage(const std::string& text) override {
        if (inParty) meeting.Broadcast(this, text);
    }

    void Leave() {
        // Disconnecting comes first, while the device still counts as in the party, so that the
        // others are told. Letters still under way to it are then skipped on delivery.
        Disconnect();
        present = false;
        members.clear();
        onMeetingEnded(false);
    }

    SimulatedMeeting& meeting;
    bool present = true;
    bool inParty = false;
    // These pointers are only compared, never followed, so one may outlast its channel until the
    // news of the departure arrives.
    std::set<const Channel*> members;  // the others in the party, as far as this one has heard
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
        // The letter is taken out before it is delivered, because a listener may answer at once
        // and add to the queue.
        post.erase(post.begin());
        const auto to = letter.to.lock();
        if (!to || !to->present) continue;
        // Membership news reaches any device present, even outside the party, which is how it sees
        // that a party is running. Texts need the recipient to be in the party on arrival.
        if (letter.member) {
            letter.joined ? void(to->members.insert(letter.member)) : void(to->members.erase(letter.member));
        } else if (to->inParty) {
            to->onMessage(letter.text);
        }
    }
}

// No device equals the null sender, so everyone in the party is sent a copy.
void SimulatedMeeting::Inject(const std::string& text) { Broadcast(nullptr, text); }

int SimulatedMeeting::CountSent(int transactionType) const {
    return static_cast<int>(std::ranges::count_if(sent, [transactionType](const std::string& text) {
        // Text that does not parse yields a value that is no object, so it is passed over without
        // an exception.
        const auto json = nlohmann::json::parse(text, nullptr, false);
        return json.is_object() && json.value("transactionType", -1) == transactionType;
    }));
}

void SimulatedMeeting::Broadcast(const Channel* from, const std::string& text) {
    sent.push_back(text);
    for (const auto& weak : devices) {
        const auto to = weak.lock();
        if (to && to.get() != from && to->inParty) Post(from, to, {to, text}, true);
    }
}

void SimulatedMeeting::Announce(const Channel* member, bool joined) {
    for (const auto& weak : devices) {
        const auto to = weak.lock();
        if (to && to.get() != member) Post(member, to, {to, {}, member, joined}, false);
    }
}

void SimulatedMeeting::Post(const Channel* from, const std::shared_ptr<Channel>& to, Letter letter, bool mayBeLost) {
    std::uniform_real_distribution<double> delay(weather.shortestDelay, weather.longestDelay);
    // Loss is drawn for each recipient, so a text may reach some phones and miss others.
    // Membership news is never lost.
    if (mayBeLost && std::bernoulli_distribution(weather.dropChance)(random)) return;
    double& last = lastDue[{from, to.get()}];
    // Letters between the same two devices keep their order. With the last one due at 1.0, a
    // letter sent at 0.5 with a delay of 0.2 waits until 1.0 too, and the running number puts it
    // second.
    last = std::max(last, now + delay(random));
    post.emplace(std::pair(last, nextOrder++), std::move(letter));
}

}  // namespace Testing
