/*
 * Passes the channel's meeting events to the game's handlers, and the game's requests to the
 * channel. Events arrive only once OnFirstFrame has subscribed. Without a channel, sending does
 * nothing and the status is `noMeeting`. `connected` holds from a successful Connect until
 * Disconnect or the meeting's end clears it.
 */
#include "liveshare/bridge_session.h"

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "product/live_share_records.h"

namespace Ostrel {

void BridgeSession::OnFirstFrame() {
    Log::Info("Harness: Started");
    if (!channel) channel = OpenMeetingChannel();
    if (!channel) return;
    channel->onMessage += Bind(this, &BridgeSession::HandleReceivedMessage);
    channel->onMeetingEnded += Bind(this, &BridgeSession::HandleMeetingEndedByX);
    // Listeners are looked up when the meeting starts, so those added to `onMeetingStarted` later
    // are reached too.
    channel->onMeetingStarted += Bind(this, [this] { onMeetingStarted(); });
}

void BridgeSession::SetLiveShareGameHandlers(HandleCallbackJson onJson, HandleCallbackMeetingEnded onMeetingEnded) {
    HandleDataReceived = std::move(onJson);
    HandleMeetingEnded = std::move(onMeetingEnded);
}

int BridgeSession::GetMeetingStatus() const {
    return channel ? static_cast<int>(channel->GetMeetingStatus()) : MeetingStatus::noMeeting;
}

std::string BridgeSession::GetMeetingInfo() const {
    const int info = channel ? channel->GetMeetingInfo() : 0;
    Log::Info("BridgeSession: getMeetingInfo: info: {0}", info);
    return Format("info:{0}", info);
}

bool BridgeSession::Connect() {
    Log::Info("BridgeSession: Connect()");
    if (connected) {
        Log::Info("BridgeSession: Already connected to LiveShare meeting");
        return true;
    }
    // A failed attempt leaves the flag false, so the next call tries the channel again.
    connected = channel && channel->Connect();
    Log::Info("BridgeSession: Connecting to LiveShare meeting:::{0}", Value(connected).ToString());
    return connected;
}

void BridgeSession::Disconnect() {
    Log::Info("BridgeSession: Disconnect()");
    if (channel) channel->Disconnect();
    connected = false;
}

void BridgeSession::SendBridgeMessage(const std::string& text) {
    Log::Info("SendBridgeMessage::{0}", text);
    if (channel) channel->SendMessage(text);
}

void BridgeSession::Json() {
    // Doubled braces give literal ones: the first message is {"param1":"hello0"}, the next carries
    // hello1.
    const std::string text = Format(R"({{"param1":"hello{0}"}})", jsonCount++);
    SendBridgeMessage(text);
    Log::Info("Harness: SendJson{0}", text);
}

void BridgeSession::HandleReceivedMessage(const std::string& text) {
    Log::Info("HandleReceivedMessage::{0}", text);
    HandleDataReceived(text);
}

void BridgeSession::HandleMeetingEndedByX(bool byUser) {
    Log::Info(byUser ? "handleMeetingEndedByUser" : "handleMeetingEndedByUnexpected");
    Log::Info("HandleMeetingEndedByX: byUser::{0}", Value(byUser).ToString());
    // Cleared before the handler runs, so that a Connect made from inside it reaches the channel
    // instead of returning early.
    connected = false;
    HandleMeetingEnded();
}

}  // namespace Ostrel
