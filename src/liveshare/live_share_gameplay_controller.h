#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "liveshare/live_share_cards.h"
#include "product/components_provider.h"
#include "product/live_share_records.h"

namespace Norvane {
class IEventDispatcher;
class PlayedSound;
class SoundManager;
}  // namespace Norvane

namespace Ostrel {
class LiveShareGame;
}

namespace Brisko {

/// Shows one shared round: the role, a countdown, the words (to the clue givers only) and the results. The guesser
/// answers with two buttons; everyone else follows the session. Deactivating its object ends whatever it was doing.
class LiveShareGameplayController final : public Component {
public:
    void Init();
    void Reset(bool isGuesser, const Ostrel::NewWordData& newWord);
    void StartGame();

    CallbackList<> OnGameplayEnd;

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    Ref<LiveShareCardsController> cardsController;
    Ref<Button> greenButton;
    Ref<Button> yellowButton;
    Ref<SceneObject> bgOverlay;
    Ref<Text> resultText;
    Template<LiveShareCard> resultCard;

private:
    struct AnswerWithCardColorStruct {
        std::string Answer;
        CardColor Color;
    };

    void OnDisable() override;
    void Listen();

    Routine CountDown();
    Routine RunClock();
    Routine ShowResults();
    /// The session tells of its results and elections before it says its state moved on, so whatever is left to
    /// follow here is a round or a result that the session left without a word, as with a lost meeting.
    void OnSessionState(Ostrel::LiveShareState state);
    /// What this device has seen answered, where the session's own lists may lag behind a clue giver's screen.
    Ostrel::GameResults AnswersSoFar() const;
    /// Ends the screen once its results are shown and the session has gone on to the next election.
    void EndWhenDone();
    void DealResultCard(const AnswerWithCardColorStruct& answer, int index);

    void ShowNextWord();
    void ShowAnswer(bool correct, const Ostrel::NewWordData& next);
    void ShowOnActiveCard(const std::string& text, CardColor color);
    void ShowButtons(bool visible);
    void SetButtonsInteractable(bool interactable);
    void ShowGuesserLeftPopup();
    void StopLowTimeSound();

    void OnAnswerClicked(bool correct);
    void OnPulse(const Ostrel::GuesserPulse& pulse);
    void OnGameOver(const Ostrel::GameResults& results, bool guesserExited);
    void OnNetworkDisconnected();

    Ref<Ostrel::LiveShareGame> liveShareGame;
    Ref<SoundManager> soundManager;
    Ref<IEventDispatcher> eventDispatcher;

    /// Owns every subscription of the round on screen, so that dropping it ends them all.
    std::shared_ptr<Object> round;
    std::shared_ptr<PlayedSound> timerLoopSound;
    std::vector<AnswerWithCardColorStruct> answers;
    std::vector<AnswerWithCardColorStruct> seen;  // answers shown during the round, in order
    Ref<SceneObject> resultsAnchor;
    std::string lastPhrase;     // on the card
    std::string currentPhrase;  // the newest that has arrived
    float timeLeft = 0;         // seconds
    bool isPlayerGuesser = false;
    bool countDownActive = false;
    bool gameEnded = false;
    bool newGameReady = false;
    bool meetingLost = false;
    bool resultsShown = false;
};

}  // namespace Brisko
