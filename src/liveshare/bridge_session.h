#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/services/meeting_channel.h"
#include "product/brisko.h"

namespace Ostrel {

/// Connects the live-share session to the meeting channel. Without a channel there is never a meeting.
class BridgeSession final : public Component {
public:
    using HandleCallbackJson = Callback<const std::string&>;
    using HandleCallbackMeetingEnded = Callback<>;

    void SetLiveShareGameHandlers(HandleCallbackJson onJson, HandleCallbackMeetingEnded onMeetingEnded);

    /// One of `MeetingStatus`.
    int GetMeetingStatus() const;
    bool InMeeting() const { return channel && channel->InMeeting(); }
    bool InCoDoingSession() const { return channel && channel->InCoDoingSession(); }
    /// Whether the meeting itself answers; while it does not, nobody in it can be heard.
    bool MeetingAnswers() const { return channel && channel->Answering(); }
    std::string GetMeetingInfo() const;

    bool Connect();
    void Disconnect();
    void SendBridgeMessage(const std::string& text);
    /// Sends a numbered test message, which the other sessions drop.
    void Json();

    void HandleReceivedMessage(const std::string& text);
    void HandleMeetingEndedByX(bool byUser);

    /// Left empty, it becomes the meeting that the settings name.
    std::shared_ptr<MeetingChannel> channel;
    /// The channel's own: the device is in the meeting, at first or again.
    CallbackList<> onMeetingStarted;

private:
    void OnFirstFrame() override;
    void OnDestroy() override { channel = nullptr; }

    HandleCallbackJson HandleDataReceived;
    HandleCallbackMeetingEnded HandleMeetingEnded;
    bool connected = false;
    int jsonCount = 0;
};

}  // namespace Ostrel
