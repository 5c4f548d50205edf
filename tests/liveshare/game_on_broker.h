/*
 * Puts the whole game and a bare phone on the same broker meeting, so that a test can drive the
 * game by script and watch or act from the other side.
 */
#pragma once

#include <sstream>

#include "content/remote/game_statics.h"
#include "engine/services/meeting_channel.h"
#include "phones.h"
#include "product/components_provider.h"
#include "support/broker.h"
#include "support/game_player.h"

namespace Testing {

/// The whole game on a broker's meeting, and a phone of the test there with it.
class GameOnBrokerTest : public PhonesTest {
protected:
    // The order matters: the meeting setting comes before the game starts, and the session is
    // fetched once the game is up to provide it.
    GameOnBrokerTest() {
        realPause = std::chrono::milliseconds(2);
        Engine::Settings::Set(Engine::meetingSetting.Key(), broker.Url("friday"));
        player = std::make_shared<GamePlayer>(output);
        player->Play("wait \"Ready to play?\" 10");
        Brisko::GameStatics::Current().LiveShareServiceIsActive = true;
        game.session = Brisko::ComponentsProvider::Shared()->Get<Ostrel::LiveShareGame>();
        Listen(game);
        other = &AddPhone(Engine::OpenMeetingChannel());
    }
    // Ends the game before any member goes. Left to the members' reverse order, the phone that
    // listens to it would be destroyed first.
    ~GameOnBrokerTest() override { player = nullptr; }

    /// Lines of a script, each after a moment of the broker's real time.
    void Play(const std::string& script) {
        // Splits at line ends, so a command must fit on one line; three lines run three frames.
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            Run(frame);
            player->Play(line);
        }
    }

    // Both must be without a party at the same moment, not one after the other.
    bool BothOnline() {
        return RunUntil(
            [&] {
                return game.session->GetLiveShareMeetingStatus() == Ostrel::MeetingStatus::noParty &&
                       other->session->GetLiveShareMeetingStatus() == Ostrel::MeetingStatus::noParty;
            },
            120);
    }
    bool GameSeesAParty() {
        return RunUntil(
            [&] { return game.session->GetLiveShareMeetingStatus() == Ostrel::MeetingStatus::partyRunning; }, 60);
    }

    Broker broker;
    std::ostringstream output;
    std::shared_ptr<GamePlayer> player;
    Phone game;
    Phone* other = nullptr;
};

}  // namespace Testing
