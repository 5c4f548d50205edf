/*
 * Checks the meeting channel against a real broker and a fake one that sends bad replies: who
 * hears which text, how a party begins and ends, and what a lost, flooded or hostile connection
 * does. Each Device opens its own channel and gathers the texts and endings that reach it. The
 * network answers in real time while texts are handed over in frames, so the tests step the world
 * until a condition holds. A device first has to reach NoParty, which shows that it is in touch
 * with the broker, before its Connect can succeed.
 */
#include "engine/services/meeting_channel.h"

#include <thread>

#include "support/broker.h"
#include "support/fake_broker.h"
#include "support/world_test.h"

using namespace Engine;
using enum MeetingChannel::Status;
using testing::ElementsAre;

namespace {

class MeetingChannelTest : public Testing::WorldTest {
protected:
    struct Device {
        std::shared_ptr<MeetingChannel> channel;
        std::vector<std::string> heard;
        int endings = 0;
    };

    Device& Open(const std::string& url) {
        // The channel takes its address from the settings, so this has to come before it is
        // opened.
        Settings::Set(meetingSetting.Key(), url);
        // The handlers below keep a reference to this device. It stays valid because a list does
        // not move its elements when more are added; a vector would.
        Device& device = devices.emplace_back(Device{OpenMeetingChannel()});
        device.channel->onMessage += Unowned([&device](const std::string& text) { device.heard.push_back(text); });
        device.channel->onMeetingEnded += Unowned([&device] { ++device.endings; });
        return device;
    }

    bool Eventually(const std::function<bool()>& condition) {
        return StepUntil(
            [&] {
                // Stepped frames take next to no real time, so each try gives the network 10
                // milliseconds to answer.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return condition();
            },
            60);
    }
    bool Reaches(const Device& device, MeetingChannel::Status status) {
        return Eventually([&] { return device.channel->GetMeetingStatus() == status; });
    }

    std::list<Device> devices;
};

TEST_F(MeetingChannelTest, OnlyTheOthersOfThePartyHearAText) {
    const Testing::Broker broker;
    Device& first = Open(broker.Url("friday"));
    Device& second = Open(broker.Url("friday"));
    Device& onlooker = Open(broker.Url("friday"));
    Device& stranger = Open(broker.Url("monday"));
    for (const Device& device : devices) ASSERT_TRUE(Reaches(device, NoParty));

    ASSERT_TRUE(first.channel->Connect() && second.channel->Connect() && stranger.channel->Connect());
    first.channel->SendMessage("¡hola!");
    ASSERT_TRUE(Eventually([&] { return !second.heard.empty(); }));
    second.channel->SendMessage("hello");
    // The onlooker has not connected and still learns the size of the party. It is 2, because the
    // stranger's party is on another topic.
    ASSERT_TRUE(Eventually([&] { return !first.heard.empty() && onlooker.channel->GetMeetingInfo() == 2; }));
    // Exactly one text each: a sender does not hear itself, and connecting to the same broker is
    // not enough without the same topic.
    EXPECT_THAT(first.heard, ElementsAre("hello"));
    EXPECT_THAT(second.heard, ElementsAre("¡hola!"));
    EXPECT_TRUE(onlooker.heard.empty() && stranger.heard.empty());

    const Device& latecomer = Open(broker.Url("friday"));
    ASSERT_TRUE(Eventually([&] { return latecomer.channel->InMeeting(); }));
    EXPECT_EQ(latecomer.channel->GetMeetingStatus(), PartyRunning);

    // One leaves in good form, the other just vanishes.
    first.channel->Disconnect();
    second.channel = nullptr;
    EXPECT_TRUE(Reaches(onlooker, NoParty));
}

TEST_F(MeetingChannelTest, NothingArrivesBeforeConnectingAndATextSentStraightAfterArrives) {
    const Testing::Broker broker;
    Device& host = Open(broker.Url("friday"));
    Device& guest = Open(broker.Url("friday"));
    ASSERT_TRUE(Reaches(host, NoParty) && Reaches(guest, NoParty));
    ASSERT_TRUE(host.channel->Connect());
    // Nobody else is in the party yet, and the text is not kept for those who come later. The
    // guest's own text goes nowhere either, as it has not connected. The exact lists at the end
    // show that both are lost.
    host.channel->SendMessage("too early");
    guest.channel->SendMessage("not in the party");
    ASSERT_TRUE(Reaches(guest, PartyRunning));

    ASSERT_TRUE(guest.channel->Connect());
    // Sent with no frame or wait after Connect, and it must not be lost.
    guest.channel->SendMessage("hello");
    ASSERT_TRUE(Eventually([&] { return !host.heard.empty(); }));
    host.channel->SendMessage("welcome");
    ASSERT_TRUE(Eventually([&] { return !guest.heard.empty(); }));
    EXPECT_THAT(host.heard, ElementsAre("hello"));
    EXPECT_THAT(guest.heard, ElementsAre("welcome"));
}

TEST_F(MeetingChannelTest, ALostBrokerEndsTheMeetingUntilItIsBack) {
    Testing::Broker broker;
    const Device& device = Open(broker.Url("friday"));
    ASSERT_TRUE(Reaches(device, NoParty) && device.channel->Connect());
    broker.Stop();
    ASSERT_TRUE(Reaches(device, NoMeeting));
    EXPECT_FALSE(device.channel->Connect());
    broker.Start();
    // The device comes back to NoParty, not to a running party: its earlier Connect ended with the
    // meeting and has to be made again.
    EXPECT_TRUE(Reaches(device, NoParty));
    EXPECT_EQ(device.endings, 1);
}

TEST_F(MeetingChannelTest, AFloodWaitsForTheGameNoFurtherThanABoundAndThePartyHearsOnAfterIt) {
    const Testing::Broker broker;
    Device& host = Open(broker.Url("friday"));
    Device& flooder = Open(broker.Url("friday"));
    ASSERT_TRUE(Reaches(host, NoParty) && Reaches(flooder, NoParty));
    ASSERT_TRUE(host.channel->Connect() && flooder.channel->Connect());
    ASSERT_TRUE(Reaches(host, PartyRunning));

    // The game takes no frame while the texts come, as when one frame takes long.
    constexpr int sent = 3000;
    constexpr int mostWaiting = 1000;
    // Empties the log, so that the warning awaited below can only come from the flood.
    log.Take(LogKind::Warning);
    for (int text = 0; text < sent; ++text) flooder.channel->SendMessage(Format("{0}", text));
    std::vector<std::string> warnings;
    // Sleeps without stepping, unlike Eventually, because a frame would hand over the waiting
    // texts and the bound would not be reached. At 10 milliseconds a try it gives up after a
    // minute.
    for (int tries = 0; warnings.empty() && tries < 6000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        warnings = log.Take(LogKind::Warning);
    }
    EXPECT_THAT(warnings, ElementsAre(testing::StartsWith("The meeting sends faster than the game can listen")));
    StepFrames(1);
    ASSERT_EQ(host.heard.size(), mostWaiting);
    // The oldest texts are kept and the later ones dropped: 0 to 999 wait, so the last one heard
    // is 999.
    EXPECT_EQ(host.heard.back(), Format("{0}", mostWaiting - 1));

    flooder.channel->SendMessage("still there?");
    ASSERT_TRUE(Eventually([&] { return host.heard.back() == "still there?"; }));
    // All 3000 and the last text would make 3001. Fewer means that the dropped ones do not turn up
    // later.
    EXPECT_LT(host.heard.size(), sent + 1);
}

TEST_F(MeetingChannelTest, TlsIsVerifiedAndThePasswordIsNeverLogged) {
    const Testing::Broker broker(/*secure=*/true);
    // Each channel is opened under the settings of that moment, so the order makes the three
    // differ: the first has no certificate file, the second has all it needs, and the third has
    // the certificate but the wrong password.
    Settings::Set("broker.user", std::string("host"));
    Settings::Set("broker.password", std::string("secret"));
    const Device& suspicious = Open(broker.Url("friday"));
    Settings::Set("ca-file", broker.CertificateFile().string());
    const Device& trusting = Open(broker.Url("friday"));
    Settings::Set("broker.password", std::string("secret?"));
    const Device& guessing = Open(broker.Url("friday"));

    ASSERT_TRUE(Reaches(trusting, NoParty));
    // Long enough for the other two to have tried again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // Used only to keep the frames going until the time is up, so its result does not matter.
    Eventually([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_FALSE(suspicious.channel->InMeeting() || guessing.channel->InMeeting());
    // The wrong password contains the right one, so one search finds either in the log.
    EXPECT_THAT(log.Take(LogKind::Warning), testing::Each(testing::Not(testing::HasSubstr("secret"))));
}

TEST_F(MeetingChannelTest, AnyReplyOfABrokerGoneBadEndsOnlyTheMeeting) {
    const Testing::FakeBroker deadly([](int) { return Testing::DeadlyAuthPacket(); });
    const Device& device = Open(deadly.Url("friday"));
    // Trying again shows that the channel's thread outlived the reply.
    ASSERT_TRUE(Eventually([&] { return deadly.Answered() >= 2; }));
    EXPECT_FALSE(device.channel->InMeeting() || device.channel->Connect());
    // One warning for at least two failed tries: the same trouble is not reported again each time.
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre(testing::StartsWith("No meeting at " + deadly.Address())));

    constexpr int devicesOnNoise = 12;
    constexpr int repliesOfNoise = 60;
    const Testing::FakeBroker noisy(Testing::RandomReplies(/*seed=*/21));
    for (int opened = 0; opened < devicesOnNoise; ++opened) Open(noisy.Url("friday"));
    // Sixty replies among twelve devices are five each on average, so the noise goes on well past
    // the first answer.
    ASSERT_TRUE(Eventually([&] { return noisy.Answered() >= repliesOfNoise; }));
    EXPECT_THAT(log.Take(LogKind::Warning), testing::Contains(testing::StartsWith("No meeting at " + noisy.Address())));
}

TEST(MeetingAddress, IsOneTopicLevelOnABroker) {
    // Without a port, mqtts means 8883. An IPv6 host in brackets and a space in the topic are both
    // allowed.
    EXPECT_EQ(MeetingAddress::Parse("mqtts://[::1]/a b")->port, 8883);
    // In turn: another scheme, no topic, two topic levels, the two MQTT wildcards, a port above
    // 65535, and a user and password inside the address.
    for (const char* bad :
         {"http://h/a", "mqtt://h", "mqtt://h/a/b", "mqtt://h/+", "mqtt://h/#", "mqtt://h:70000/a", "mqtt://u:p@h/a"}) {
        EXPECT_FALSE(MeetingAddress::Parse(bad)) << bad;
    }
}

}  // namespace
