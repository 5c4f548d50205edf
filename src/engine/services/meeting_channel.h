#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/callback_list.h"
#include "engine/base/setting.h"

namespace Engine {

/// The channel that the devices of one meeting share. Those of them that have connected form its party and hear each
/// other's texts. Every call and callback is on the main thread, and no call blocks.
class MeetingChannel : public Object {
public:
    enum class Status { NoMeeting = 0, NoParty = 1, PartyRunning = 2 };

    virtual Status GetMeetingStatus() const = 0;
    bool InMeeting() const { return GetMeetingStatus() != Status::NoMeeting; }
    /// Whether this device is in the party.
    virtual bool InCoDoingSession() const = 0;
    /// How many devices are.
    virtual int GetMeetingInfo() const = 0;

    /// Joins the party, or founds it; false outside a meeting.
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    /// To everyone else in the party.
    virtual void SendMessage(const std::string& text) = 0;
    /// Whether the meeting itself has answered this device lately. While it does not, a silence is the meeting's and
    /// no other device's: nobody can be heard, nor has anybody left.
    virtual bool Answering() const { return InMeeting(); }

    CallbackList<const std::string&> onMessage;
    /// The device is in the meeting, at first or again after it was lost.
    CallbackList<> onMeetingStarted;
    CallbackList<bool /*byUser*/> onMeetingEnded;
};

/// "mqtt://host:port/MEETING", or "mqtts://" for TLS.
struct MeetingAddress {
    /// Nothing unless the meeting's name is one topic level without wildcards.
    static std::optional<MeetingAddress> Parse(std::string_view url);

    std::string host;
    int port = 0;
    bool secure = false;
    std::string meeting;
};

extern const Setting<std::string> meetingSetting;

/// The meeting that the settings name, on an MQTT broker (spoken at 3.1.1); null when they name none. A device is in
/// the meeting while it is connected to the broker, and reconnects by itself.
std::shared_ptr<MeetingChannel> OpenMeetingChannel();

}  // namespace Engine
