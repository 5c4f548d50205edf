#include "engine/services/meeting_channel.h"
#include "liveshare/transactions.h"
#include "phones.h"
#include "support/broker.h"

using namespace Engine;
using namespace Ostrel;

namespace {

/// A party on a real broker, a stranger who floods the meeting's topic, and a listener who counts what the host says.
class JoinFloodTest : public Testing::PhonesTest {
protected:
    JoinFloodTest() {
        realPause = std::chrono::milliseconds(2);
        Settings::Set(meetingSetting.Key(), broker.Url("friday"));
    }

    std::shared_ptr<MeetingChannel> Connected() {
        auto channel = OpenMeetingChannel();
        EXPECT_TRUE(RunUntil([&] { return channel->Connect(); }, 120));
        return channel;
    }

    Testing::Broker broker;
};

TEST_F(JoinFloodTest, TwentyThousandJoinsCostTheHostAFewAnswersAndTheRoundGoesOn) {
    Phone& host = AddPhone(OpenMeetingChannel());
    Phone& friendly = AddPhone(OpenMeetingChannel());
    FormParty({&host, &friendly});
    const auto listener = Connected();
    const auto stranger = Connected();
    int joinsHeard = 0;
    int answers = 0;
    std::size_t answerBytes = 0;
    listener->onMessage += Unowned([&](const std::string& text) {
        if (text.starts_with(R"({"transactionType":2,)")) ++joinsHeard;
        if (text.starts_with(R"({"transactionType":3,)")) answerBytes += text.size(), ++answers;
    });

    // Each join would seat a player of its own, with a deck of its own: 1.3 MB in all. They go in bursts that the
    // listener's channel can take whole, so that it hears every one.
    constexpr int joins = 20'000;
    constexpr int burst = 500;
    for (int join = 0; join < joins; ++join) {
        stranger->SendMessage(WriteTransaction(PartyTransaction{
            TransactionType::JOIN_PARTY, 0, Format("{0:08x}", 0x10000000 + join), {Format("{0}", 100 + join)}}));
        if ((join + 1) % burst == 0) {
            ASSERT_TRUE(RunUntil([&] { return joinsHeard == join + 1; }, 60));
        }
    }
    ASSERT_TRUE(RunUntil([&] { return friendly.Status().players == host.Status().players; }, 10));

    // The seats that were left, one answer each; before, every join was answered with every deck so far (2,000
    // joins cost 12.8 MB of answers, 20,000 about 1.3 GB).
    EXPECT_EQ(host.Status().players.size(), 16);
    EXPECT_EQ(answers, 14);
    EXPECT_LT(answerBytes, 64 * 1024);

    const NewWordData first = StartRound(host, 30);
    ASSERT_TRUE(RunUntil([&] { return !friendly.heard.startedGames.empty(); }, 10));
    EXPECT_EQ(friendly.heard.startedGames[0].newWord, first.newWord);
    const auto next = host.session->Correct();
    ASSERT_TRUE(next);
    ASSERT_TRUE(RunUntil([&] { return !friendly.heard.answers.empty(); }, 10));
    EXPECT_EQ(friendly.heard.answers[0].second.newWord, next->newWord);
}

}  // namespace
