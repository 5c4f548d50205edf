/*
 * Builds phones in one world, records what their sessions report, and moves the simulated meeting
 * and the world forward together. AddPhone wires a session to its channel and subscribes the
 * recorder before any frame runs. Time passes through Run, on which the waits are built, so a
 * condition can only change while frames are stepped. FormParty and StartRound bring phones to a
 * known state on top of that, and StartRound expects a party to exist already.
 */
#include "phones.h"

#include <thread>

#include "content/remote/game_statics.h"
#include "engine/scene/template.h"

using namespace Engine;
using namespace Ostrel;

namespace Testing {

PhonesTest::PhonesTest() { Brisko::GameStatics::Current().LiveShareServiceIsActive = true; }

PhonesTest::Phone& PhonesTest::AddPhone(std::shared_ptr<MeetingChannel> channel) {
    // The list never moves its elements, which the listeners rely on: they keep a reference to
    // this phone's record.
    Phone& phone = phones.emplace_back();
    phone.channel = std::move(channel);
    {
        const Wiring wiring;
        const auto object = SceneObject::Create("Phone");
        phone.session = object->Add<LiveShareGame>();
        phone.session->bridgeSession = object->Add<BridgeSession>();
        phone.session->bridgeSession->channel = phone.channel;
    }
    Listen(phone);
    return phone;
}

void PhonesTest::Listen(Phone& phone) {
    const auto session = phone.session;
    Heard& heard = phone.heard;
    session->MessageGameOver += Bind(session, [&heard](const GameResults& results, bool exited) {
        heard.gameOvers.emplace_back(results, exited);
        // The exchange lets a round end once only. If a pulse past the round came first, a later
        // game-over still goes into gameOvers but adds nothing to roundEnds.
        if (std::exchange(heard.inRound, false)) heard.roundEnds.push_back(exited);
    });
    session->MessageNewGame += Bind(session, [&heard](bool isGuesser, const TextList&, bool exited) {
        heard.newGames.emplace_back(isGuesser, exited);
    });
    session->MessageStartedGame += Bind(session, [&heard](const std::string&, const NewWordData& word) {
        heard.startedGames.push_back(word);
        heard.inRound = true;
    });
    session->MessageCorrectOrPass +=
        Bind(session, [&heard](bool correct, const NewWordData& word) { heard.answers.emplace_back(correct, word); });
    session->MessageGuesserPulse += Bind(session, [&heard](const GuesserPulse& pulse) {
        heard.pulses.push_back(pulse);
        // Pulses outside a round, such as those between rounds, find the flag already cleared and
        // record no end.
        if (pulse.state != LiveShareState::GAME_ACTIVE && std::exchange(heard.inRound, false))
            heard.roundEnds.push_back(false);
    });
    session->MessageEmojiOrDeck += Bind(session, [&heard](const std::string& emoji) { heard.emojis.push_back(emoji); });
    session->MessageSetToClueGiver += Bind(session, [&heard] { ++heard.setToClueGiver; });
    session->MessagePlayersJoined +=
        Bind(session, [&heard](const TextList& players) { heard.playersJoined.push_back(players); });
    session->MessagePlayersLeft +=
        Bind(session, [&heard](const TextList& players) { heard.playersLeft.push_back(players); });
    session->MessageJoinedParty += Bind(session, [&heard](const TextList& decks) {
        heard.joinedDecks.insert(heard.joinedDecks.end(), decks.begin(), decks.end());
    });
}

void PhonesTest::Kill(Phone& phone) {
    phone.session->Owner()->DestroyImmediate();
    // The entry stays in the list with its record still readable. A null channel is what marks the
    // phone as gone, and loops over the phones must test it before they use the session.
    phone.channel = nullptr;
}

void PhonesTest::Run(float seconds) {
    for (int left = RoundToInt(seconds / frame); left > 0; --left) {
        if (realPause.count() > 0) std::this_thread::sleep_for(realPause);
        // The meeting goes first, so texts due by this frame reach the sessions before the world
        // steps.
        meeting.Advance(frame);
        StepFrames(1, frame);
    }
}

bool PhonesTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame and again after the last. Ten seconds allow
    // 200 frames, and zero seconds still test it once.
    for (int left = RoundToInt(seconds / frame); !condition(); --left) {
        if (left == 0) return false;
        Run(frame);
    }
    return true;
}

void PhonesTest::RunInRealTime(float seconds) {
    const auto start = std::chrono::steady_clock::now();
    // Run's own pause is put aside here, as otherwise each frame would sleep twice.
    const auto pause = std::exchange(realPause, std::chrono::milliseconds(0));
    for (int frames = 1; frames <= RoundToInt(seconds / frame); ++frames) {
        // Each frame waits for a time counted from the start, so a slow frame does not push back
        // the later ones: frame 20 is due one second in, however long the first 19 took.
        std::this_thread::sleep_until(start + std::chrono::duration<float>(frame * static_cast<float>(frames)));
        Run(frame);
    }
    realPause = pause;
}

// A failed assertion returns from this function only, and the calling test carries on unless it
// checks for the failure itself.
void PhonesTest::FormParty(const std::vector<Phone*>& party) {
    // The bridges take their channels on their first frame; a broker's take a moment to answer.
    const auto inMeeting = [&] {
        return std::ranges::all_of(party, [](const Phone* phone) {
            return phone->session->GetLiveShareMeetingStatus() != MeetingStatus::noMeeting;
        });
    };
    ASSERT_TRUE(RunUntil(inMeeting, 120));
    ASSERT_EQ(party.front()->session->StartParty({"1", "2"}), ResultCode::SUCCESS);
    const auto everyoneSeesIt = [&] {
        return std::ranges::all_of(party, [](const Phone* phone) {
            return phone->session->GetLiveShareMeetingStatus() == MeetingStatus::partyRunning;
        });
    };
    ASSERT_TRUE(RunUntil(everyoneSeesIt, 10));
    for (std::size_t i = 1; i < party.size(); ++i) {
        // Each joiner shares deck 2 and adds one of its own: the second phone brings 2 and 3, the
        // third 2 and 4.
        ASSERT_EQ(party[i]->session->JoinParty({"2", std::to_string(i + 2)}), ResultCode::SUCCESS);
    }
    // Only the first phone's list is waited for; the half second after it gives the news time to
    // reach the others.
    ASSERT_TRUE(RunUntil([&] { return party.front()->Status().players.size() == party.size(); }, 10));
    Run(0.5f);
}

NewWordData PhonesTest::StartRound(Phone& guesser, int seconds, const TextList& words) {
    const auto started = guesser.session->StartGame("2", words, seconds);
    EXPECT_EQ(started.resultCode, ResultCode::SUCCESS);
    const auto inRound = [this] {
        return std::ranges::all_of(phones, [](const Phone& phone) {
            // Killed phones and those outside the party count as ready, since they will never
            // enter the round and the wait would run out.
            return !phone.channel || !phone.channel->InCoDoingSession() ||
                   phone.session->State() == LiveShareState::GAME_ACTIVE;
        });
    };
    EXPECT_TRUE(RunUntil(inRound, 10));
    // Every round screen ends its countdown.
    for (Phone& phone : phones) {
        if (phone.channel) phone.session->StartGameAfterAnimation();
    }
    // The expectation above does not stop the test, so a refused start gets an empty word here.
    return started.newWordData.value_or(NewWordData{});
}

}  // namespace Testing
