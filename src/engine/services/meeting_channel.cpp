#include "engine/services/meeting_channel.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/scene/main_thread.h"

namespace Engine {

const Setting<std::string> meetingSetting("meeting");

namespace {

const Setting<std::string> userSetting("broker.user");
const Setting<std::string> passwordSetting("broker.password");

constexpr int atLeastOnce = 1;
constexpr int refusedSubscription = 0x80;
// The broker drops a client it has heard nothing from for one and a half times this, so a broker or machine that
// stalls for up to about 17 s ends nobody's meeting; and a device that vanished without closing its connection leaves
// the party within 18 s, before its clue givers' patience with a silent guesser (21 s) runs out.
constexpr int keepAliveSeconds = 12;
constexpr int pollMilliseconds = 100;
// A word to the broker every so often, which it acknowledges, so that this device knows the meeting works even while
// nobody speaks in it; without an answer for a while, the meeting is silent rather than any device gone.
constexpr auto heartbeatInterval = std::chrono::seconds(2);
constexpr auto answerPatience = std::chrono::seconds(5);
constexpr auto reconnectDelay = std::chrono::seconds(1);
// Texts that have come but not yet been handed over. A party sends a few a second; a flood beyond this would make
// every frame longer than the last, until the game heard neither its player nor a signal to quit.
constexpr int mostTextsWaiting = 1000;
constexpr std::size_t mostBytesWaiting = 16 << 20;

std::string NewClientId() {
    std::random_device entropy;
    return Format("{0:08x}{1:08x}", entropy(), entropy());
}

/// A thread of its own talks to the broker and posts what happens; the channel's state belongs to the main thread.
class MqttMeetingChannel final : public MeetingChannel {
public:
    explicit MqttMeetingChannel(MeetingAddress address)
        : address(std::move(address)), client(CreateClient(), &mosquitto_destroy) {
        Configure();
        network = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }

    Status GetMeetingStatus() const override {
        if (!online) return Status::NoMeeting;
        return GetMeetingInfo() > 0 ? Status::PartyRunning : Status::NoParty;
    }
    bool InCoDoingSession() const override { return inParty; }
    int GetMeetingInfo() const override { return static_cast<int>(otherMembers.size()) + (inParty ? 1 : 0); }

    bool Connect() override {
        if (!online || inParty) return inParty;
        inParty = Publish(partyPrefix + clientId, "1", true);
        return inParty;
    }

    void Disconnect() override {
        if (inParty.exchange(false)) Publish(partyPrefix + clientId, "", true);
    }

    void SendMessage(const std::string& text) override {
        if (inParty) Publish(ownMessages, text, false);
    }

    bool Answering() const override {
        return online && std::chrono::steady_clock::now() - LastAnswer() <= answerPatience;
    }

private:
    static MqttMeetingChannel& From(void* user) { return *static_cast<MqttMeetingChannel*>(user); }

    mosquitto* CreateClient() {
        [[maybe_unused]] static const int initialised = mosquitto_lib_init();
        mosquitto* created = mosquitto_new(clientId.c_str(), true, this);
        if (!created) throw Error(ErrorKind::Io, "Can't create the meeting client.");
        return created;
    }

    void Configure() {
        mosquitto* handle = client.get();
        mosquitto_threaded_set(handle, true);
        // The library's decoder of MQTT 5 properties aborts the process on a property of no known kind, which any
        // server on the meeting's port may send; at 3.1.1 it never runs, and the channel needs nothing that 5 adds.
        mosquitto_int_option(handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        mosquitto_int_option(handle, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_will_set(handle, (partyPrefix + clientId).c_str(), 0, nullptr, atLeastOnce, true);
        if (userSetting.IsSet())
            mosquitto_username_pw_set(handle, userSetting.Get().c_str(), passwordSetting.Get().c_str());
        if (address.secure) {
            mosquitto_int_option(handle, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
            const std::string caFile = Http::caFileSetting.Get();
            if (!caFile.empty()) mosquitto_tls_set(handle, caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
        }
        mosquitto_connect_callback_set(handle,
                                       [](mosquitto*, void* user, int reason) { From(user).OnBrokerAnswer(reason); });
        mosquitto_subscribe_callback_set(handle, [](mosquitto*, void* user, int, int count, const int* granted) {
            From(user).OnSubscribed({granted, static_cast<std::size_t>(count)});
        });
        mosquitto_message_callback_set(handle, [](mosquitto*, void* user, const mosquitto_message* message) {
            From(user).OnBrokerMessage(*message);
        });
        mosquitto_publish_callback_set(handle, [](mosquitto*, void* user, int) { From(user).NoteAnswer(); });
    }

    bool Publish(const std::string& topic, const std::string& text, bool retain) {
        return mosquitto_publish(client.get(), nullptr, topic.c_str(), static_cast<int>(text.size()), text.data(),
                                 atLeastOnce, retain) == MOSQ_ERR_SUCCESS;
    }

    // On the network thread.

    void Run(const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any sleeper;
        while (!stop.stop_requested()) {
            int result = mosquitto_connect_async(client.get(), address.host.c_str(), address.port, keepAliveSeconds);
            auto nextHeartbeat = std::chrono::steady_clock::now();
            while (result == MOSQ_ERR_SUCCESS && !stop.stop_requested()) {
                result = mosquitto_loop(client.get(), pollMilliseconds, 1);
                if (subscribed && std::chrono::steady_clock::now() >= nextHeartbeat) {
                    nextHeartbeat = std::chrono::steady_clock::now() + heartbeatInterval;
                    Publish(heartbeatTopic, "", false);
                }
            }
            subscribed = false;
            // The connection is dropped without a goodbye, so that the broker clears the party mark by the last will.
            if (stop.stop_requested()) return;
            ReportOnce(mosquitto_strerror(result));
            Post([](MqttMeetingChannel& self) { self.GoOffline(); });
            std::unique_lock lock(mutex);
            sleeper.wait_for(lock, stop, reconnectDelay, [] { return false; });
        }
    }

    void ReportOnce(std::string_view problem) {
        if (!std::exchange(problemReported, true))
            Log::Warning("No meeting at {0}:{1}: {2}", address.host, address.port, problem);
    }

    void NoteAnswer() { lastAnswer = std::chrono::steady_clock::now().time_since_epoch().count(); }
    std::chrono::steady_clock::time_point LastAnswer() const {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastAnswer.load()));
    }

    void OnBrokerAnswer(int reason) {
        NoteAnswer();
        if (reason != CONNACK_ACCEPTED) return ReportOnce(mosquitto_connack_string(reason));
        // A broker that was restarted never ran the last will, and may have kept the mark.
        Publish(partyPrefix + clientId, "", true);
        // The broker answers in order, so the retained marks are known by the time the second subscription stands.
        subscriptionsPending = 2;
        for (const auto& prefix : {partyPrefix, messagePrefix})
            mosquitto_subscribe(client.get(), nullptr, (prefix + "+").c_str(), atLeastOnce);
    }

    void OnSubscribed(std::span<const int> granted) {
        NoteAnswer();
        if (granted.empty() || granted.front() >= refusedSubscription)
            return ReportOnce("the broker refuses its topics");
        if (--subscriptionsPending > 0) return;
        problemReported = false;
        subscribed = true;
        Post([](MqttMeetingChannel& self) {
            if (!std::exchange(self.online, true)) self.onMeetingStarted();
        });
    }

    // The broker hands this device its own texts and mark back too, since 3.1.1 has no way to ask it not to.
    void OnBrokerMessage(const mosquitto_message& message) {
        NoteAnswer();
        const std::string topic = message.topic;
        std::string text;
        if (message.payloadlen > 0) text.assign(static_cast<const char*>(message.payload), message.payloadlen);
        if (topic.starts_with(partyPrefix)) {
            Post([member = topic.substr(partyPrefix.size()), present = !text.empty()](MqttMeetingChannel& self) {
                self.SetMember(member, present);
            });
        } else if (topic != ownMessages && inParty && !message.retain) {
            PostText(std::move(text));
        }
    }

    void PostText(std::string text) {
        const std::size_t length = text.size();
        if (textsWaiting >= mostTextsWaiting || bytesWaiting + length > mostBytesWaiting) {
            if (!std::exchange(floodReported, true))
                Log::Warning(
                    "The meeting sends faster than the game can listen; texts are dropped until it catches up.");
            return;
        }
        if (textsWaiting == 0) floodReported = false;
        ++textsWaiting;
        bytesWaiting += length;
        Post([text = std::move(text)](MqttMeetingChannel& self) {
            --self.textsWaiting;
            self.bytesWaiting -= text.size();
            if (self.inParty) self.onMessage(text);
        });
    }

    void Post(std::function<void(MqttMeetingChannel&)> work) {
        MainThread::Post([self = handle, work = std::move(work)] {
            if (const auto alive = self.Lock()) work(*alive);
        });
    }

    // On the main thread.

    void SetMember(const std::string& member, bool present) {
        if (present && member != clientId) {
            otherMembers.insert(member);
        } else {
            otherMembers.erase(member);
        }
    }

    void GoOffline() {
        inParty = false;
        otherMembers.clear();
        if (std::exchange(online, false)) onMeetingEnded(false);
    }

    const MeetingAddress address;
    const std::string clientId = NewClientId();
    const std::string messagePrefix = "brisko/" + address.meeting + "/messages/";
    const std::string partyPrefix = "brisko/" + address.meeting + "/party/";
    const std::string ownMessages = messagePrefix + clientId;
    // Nobody listens there: the broker only acknowledges.
    const std::string heartbeatTopic = "brisko/" + address.meeting + "/alive/" + clientId;
    const Ref<MqttMeetingChannel> handle = this;

    bool online = false;
    std::atomic<bool> inParty = false;
    std::set<std::string> otherMembers;
    int subscriptionsPending = 0;
    bool problemReported = false;
    std::atomic<int> textsWaiting = 0;
    std::atomic<std::size_t> bytesWaiting = 0;
    bool floodReported = false;  // network thread's
    bool subscribed = false;     // network thread's
    std::atomic<std::chrono::steady_clock::rep> lastAnswer = 0;

    std::unique_ptr<mosquitto, void (*)(mosquitto*)> client;
    std::jthread network;  // last, so that it is joined first
};

}  // namespace

std::optional<MeetingAddress> MeetingAddress::Parse(std::string_view url) {
    constexpr std::size_t longestUrl = 1024;
    constexpr int plainPort = 1883;
    constexpr int securePort = 8883;
    static const std::regex pattern(
        R"(mqtt(s?)://(?:\[([0-9a-fA-F:]+)\]|([\w.-]+))(?::(\d{1,5}))?/([^/+#[:cntrl:]]+))");
    std::cmatch match;
    if (url.size() > longestUrl || !std::regex_match(url.data(), url.data() + url.size(), match, pattern)) return {};

    MeetingAddress address{match[2].str() + match[3].str(), plainPort, match[1].length() > 0, match[5]};
    if (address.secure) address.port = securePort;
    if (match[4].matched) address.port = std::stoi(match[4]);
    if (address.port == 0 || address.port > UINT16_MAX) return {};
    return address;
}

std::shared_ptr<MeetingChannel> OpenMeetingChannel() {
    if (meetingSetting.Get().empty()) return nullptr;
    const auto address = MeetingAddress::Parse(meetingSetting.Get());
    if (!address)
        throw Error::InvalidArgument("The meeting must be mqtt://host:port/NAME or mqtts://host:port/NAME.", "meeting");
    return std::make_shared<MqttMeetingChannel>(*address);
}

}  // namespace Engine
