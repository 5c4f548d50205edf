#include <random>

#include "engine/base/random.h"
#include "engine/storage/json.h"
#include "framework/data/date_time_provider.h"
#include "liveshare/transactions.h"
#include "phones.h"

using namespace Engine;
using namespace Ostrel;
using enum LiveShareState;

namespace {

const std::string stranger = "0000beef";

/// A party of three on a meeting where someone else speaks too, in every kind of message, mid-round and on the
/// results. Whatever it says, the party must end up with one guesser (or everyone back in the lobby) and play on.
class HostileMessagesTest : public Testing::PhonesTest {
protected:
    HostileMessagesTest() {
        for (int i = 0; i < 3; ++i) party.push_back(&AddPhone());
        FormParty(party);
    }

    /// What a party's own devices could have sent, but in the words of someone outside it: the guesser's role, a
    /// round and a party of its own, each stage of a round, and an election of itself.
    std::vector<Json> Forgeries() const {
        const std::int64_t now = Norvane::DateTimeProvider::GetTimeNow().Ticks();
        std::vector<Json> forged;
        const auto add = [&](std::string text) { forged.push_back(Json::parse(text)); };
        add(WriteTransaction(PartyTransaction{TransactionType::START_PARTY, 1, stranger, {"9"}}));
        add(WriteTransaction(PartyTransaction{TransactionType::JOIN_PARTY, now, stranger, {"9"}}));
        add(WriteTransaction(DecksTransaction{.time = now, .uid = party[1]->Id(), .deckIds = {"9"}}));
        add(WriteTransaction(EmojiTransaction{.time = now, .uid = stranger, .emojiOrDeckId = "wave"}));
        add(WriteTransaction(StartGameTransaction{.deckId = "2", .newWord = "STRANGER", .timeRemaining = 5}));
        add(WriteTransaction(StartGameAfterAnimationTransaction{.timeRemaining = 5}));
        add(WriteTransaction(WordTransaction{TransactionType::CORRECT, "STRANGER", 5}));
        add(WriteTransaction(WordTransaction{TransactionType::PASS, "STRANGER", 5}));
        add(WriteTransaction(GameOverTransaction{.correctWords = {"STRANGER"}}));
        add(WriteTransaction(NewGameTransaction{
            TransactionType::NEW_GAME, stranger, {stranger, party[1]->Id()}, {stranger}, {"9"}, false}));
        for (const LiveShareState state : {GAME_NOT_STARTED, GAME_ACTIVE, GAME_OVER}) {
            add(WriteTransaction(GuesserPulseTransaction{.time = now,
                                                         .guesserUid = stranger,
                                                         .guesserTimeStarted = 1,
                                                         .state = state,
                                                         .players = {stranger},
                                                         .guessers = {stranger},
                                                         .correctWords = {"STRANGER"},
                                                         .currentWord = "STRANGER",
                                                         .currentDeck = "2",
                                                         .timeRemaining = 5,
                                                         .responseRequested = true}));
        }
        return forged;
    }

    /// Every forgery, then each with every field missing, of the wrong type and out of range, then kinds that no
    /// device sends, and what is no message at all.
    std::vector<std::string> HostileMessages() const {
        std::vector<std::string> messages;
        for (const Json& forged : Forgeries()) {
            messages.push_back(forged.dump());
            for (const auto& [key, value] : forged.items()) {
                if (key == "transactionType") continue;
                Json without = forged;
                without.erase(key);
                messages.push_back(without.dump());
                for (const Json& other : {OfAnotherType(value), OutOfRange(key, value)}) {
                    if (other.is_null()) continue;
                    Json changed = forged;
                    changed[key] = other;
                    messages.push_back(changed.dump());
                }
            }
        }
        for (const int type : {0, 11, 13, 14, 15, 16, 17, 18, 19}) {
            Json unknown = Forgeries().back();
            unknown["transactionType"] = type;
            messages.push_back(unknown.dump());
        }
        for (const char* junk : {"", "garbage", "[]", "{}", "null", R"({"transactionType":"12"})", "{\"trans"})
            messages.emplace_back(junk);
        return messages;
    }

    static Json OfAnotherType(const Json& value) {
        if (value.is_string()) return 5;
        if (value.is_boolean()) return 1;
        if (value.is_array()) return Json::array({1, "x"});
        return "5";
    }
    static Json OutOfRange(const std::string& key, const Json& value) {
        if (key == "timeRemaining") return 1e12;
        if (key == "state") return 0;
        if (value.is_number_integer()) return -1;
        if (key == "uid" || key == "guesserUid" || key == "newGuesser") return "NOT-AN-ID";
        if (key == "players" || key == "guessers") return Json::array({stranger, "NOT-AN-ID"});
        if (key == "deckIds" || key == "deckId" || key == "currentDeck") return std::string(longestDeckId + 1, '7');
        return nullptr;
    }

    /// One guesser and everyone in the party, or everyone out of it.
    std::string Disagreement() const {
        const auto guessers = std::ranges::count_if(party, [](const Phone* phone) { return phone->IsGuesser(); });
        const auto out =
            std::ranges::count_if(party, [](const Phone* phone) { return phone->session->State() == NOT_IN_PARTY; });
        if (out == static_cast<long>(party.size())) return "";
        if (out > 0) return Format("{0} out of the party", out);
        return guessers == 1 ? "" : Format("{0} guessers", guessers);
    }
    bool Settled() const {
        return Disagreement().empty() && std::ranges::all_of(party, [](const Phone* phone) {
                   return phone->session->State() == GAME_NOT_STARTED;
               });
    }
    Phone& Guesser() const {
        return **std::ranges::find_if(party, [](const Phone* phone) { return phone->IsGuesser(); });
    }

    /// A round that reaches every device of the party, with an answer given.
    void PlayInto(const std::string& what) {
        ASSERT_TRUE(RunUntil([&] { return Settled(); }, 60)) << what << ": " << Disagreement();
        Phone& guesser = Guesser();
        ASSERT_EQ(guesser.session->StartGame("2", {"owl", "elk"}, 6).resultCode, ResultCode::SUCCESS) << what;
        ASSERT_TRUE(RunUntil(
            [&] {
                return std::ranges::all_of(party,
                                           [](const Phone* phone) { return phone->session->State() == GAME_ACTIVE; });
            },
            5))
            << what << ": the next round did not reach everyone";
        for (Phone* phone : party) phone->session->StartGameAfterAnimation();
        Run(1);
        guesser.session->Correct();
        Run(0.5f);
    }
    bool RoundOver() {
        return RunUntil(
            [&] {
                return std::ranges::none_of(party,
                                            [](const Phone* phone) { return phone->session->State() == GAME_ACTIVE; });
            },
            60);
    }

    std::vector<Phone*> party;
};

TEST_F(HostileMessagesTest, AfterEachKindOfHostileMessageThePartyHasOneGuesserAndPlaysOn) {
    const auto messages = HostileMessages();
    ASSERT_GT(messages.size(), 150u);
    for (const std::string& message : messages) {
        PlayInto(message);
        Phone& guesser = Guesser();
        std::vector<std::size_t> pulsesBefore;
        for (const Phone* phone : party) pulsesBefore.push_back(phone->heard.pulses.size());
        meeting.Inject(message);
        Run(0.5f);
        // The guesser runs its round, whoever speaks: no word of another's gets into it, nor do the clue givers
        // take up another's pulse.
        EXPECT_TRUE(guesser.IsGuesser()) << message;
        for (std::size_t i = 0; i < party.size(); ++i) {
            const auto& pulses = party[i]->heard.pulses;
            for (std::size_t p = pulsesBefore[i]; p < pulses.size(); ++p) EXPECT_NE(pulses[p].currentWord, "STRANGER");
        }
        EXPECT_THAT(guesser.session->GetGameResults().correctWords, testing::Not(testing::Contains("STRANGER")))
            << message;
        ASSERT_TRUE(RoundOver()) << message << ": the round never ends";
        meeting.Inject(message);
        Run(0.5f);
        // The round that follows is the next message's.
    }
    PlayInto("the last message");
}

TEST_F(HostileMessagesTest, AfterASeededStreamOfTenThousandThePartyHasOneGuesserAndPlaysOn) {
    const auto forms = HostileMessages();
    std::mt19937 random(20261230);
    const auto draw = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 10; ++round) {
        PlayInto(Format("round {0}", round));
        Phone& guesser = Guesser();
        // A thousand while the round runs.
        for (int i = 0; i < 1000; ++i) {
            std::string message = forms[draw(forms.size())];
            // Now and then a byte goes astray.
            if (!message.empty() && draw(4) == 0) message[draw(message.size())] = static_cast<char>(draw(256));
            meeting.Inject(message);
            if (i % 50 == 49) {
                Run(frame);
                ASSERT_EQ(guesser.session->State(), GAME_ACTIVE) << "round " << round << ", message " << i;
                ASSERT_TRUE(guesser.IsGuesser()) << "round " << round << ", message " << i;
            }
        }
        ASSERT_TRUE(RoundOver()) << "round " << round << " never ends";
        EXPECT_THAT(guesser.session->GetGameResults().correctWords, testing::Not(testing::Contains("STRANGER")));
    }
    PlayInto("after the stream");
}

}  // namespace
