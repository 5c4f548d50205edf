/*
 * Deals cards from a rotating queue and keeps the remaining time on the active one. SlideInNewCard
 * sends the active card out and to the back of the queue, then fills and shows the front one.
 * Cards report the ends of their slides, which the controller passes on to its own listeners.
 */
#include "liveshare/live_share_cards.h"

#include "engine/base/text.h"

namespace Brisko {

void LiveShareCard::OnEnable() {
    // Assigned, not added, so enabling the card again does not stack up handlers.
    cardSlideInTween->onComplete = Bind(this, [this] { OnCardFullySlideIn(); });
    cardSlideOutTween->onComplete = Bind(this, [this] {
        // Deactivated before listeners hear of it, so one that shows the card again is not undone
        // here.
        Owner()->SetActive(false);
        OnCardFullySlideOut();
    });
}

void LiveShareCard::SetCardColor(CardColor color) {
    const Look& look = looks.at(static_cast<std::size_t>(color));
    cardFace->color = look.face;
    cardText->color = counterText->color = look.letters;
}

void LiveShareCard::SetTextOnCard(const std::string& text) {
    baseText = text;
    cardText->text = text;
    cardText->Owner()->SetActive(!text.empty());
    hiddenWordMark->SetActive(text.empty());
    counterText->Owner()->SetActive(false);
}

void LiveShareCard::UpdateTimer(const std::string& time) {
    if (time == "00:00") return;
    counterText->text = time;
    counterText->Owner()->SetActive(true);
    cardText->text = baseText;
}

void LiveShareCard::ShowCard() {
    Owner()->SetActive(true);
    Owner()->SetAsLastSibling();
    // A slide-out left running would deactivate the card when it completes.
    cardSlideOutTween->Stop();
    cardSlideInTween->Stop();
    cardSlideInTween->StartIn();
}

void LiveShareCard::HideCard() {
    cardSlideInTween->Stop();
    cardSlideOutTween->StartIn();
}

void LiveShareCardsController::OnCreate() {
    for (const auto& card : cardsList) {
        card->OnCardFullySlideIn += Bind(this, [this] { OnCardFullySlideIn(); });
        card->OnCardFullySlideOut += Bind(this, [this] { OnCardFullySlideOut(); });
    }
}

void LiveShareCardsController::OnEnable() {
    cards.assign(cardsList.begin(), cardsList.end());
    for (const auto& card : cards) card->Owner()->SetActive(false);
    activeCard = nullptr;
    lastTimeLeft = 0;
}

void LiveShareCardsController::SlideInNewCard(const std::string& cardText, CardColor color, bool isGuesser,
                                              bool isItQuestionCard) {
    HideActiveCard();
    // Returned before the next is taken, so even a single card can be dealt again; with no cards
    // at all, `at(0)` throws.
    if (activeCard) cards.push_back(activeCard);
    activeCard = cards.at(0);
    cards.pop_front();

    isTimerActive = true;
    activeCard->SetTextOnCard(isItQuestionCard && isGuesser ? "" : cardText);
    activeCard->SetCardColor(color);
    activeCard->ShowCard();
    // SetTextOnCard has just hidden the clock, so the last known time is put back without waiting
    // for the next update.
    if (isItQuestionCard) UpdateTimerOnActiveCard(lastTimeLeft);
}

void LiveShareCardsController::UpdateTimerOnActiveCard(int timeLeft) {
    lastTimeLeft = timeLeft;
    if (!isTimerActive || timeLeft == 0 || !activeCard) return;
    // 75 seconds give "01:15"; 3600 wrap to "00:00", which UpdateTimer ignores, leaving the clock
    // as it was.
    activeCard->UpdateTimer(Format("{0:02}:{1:02}", timeLeft / 60 % 60, timeLeft % 60));
    if (timeLeft <= shortTimeThreshold) activeCard->AnimateCounterText();
}

void LiveShareCardsController::HideActiveCard() {
    if (activeCard) activeCard->HideCard();
}

void LiveShareCardsController::SetTextToActiveCard(const std::string& text) {
    if (activeCard) activeCard->SetTextOnCard(text);
}

void LiveShareCardsController::SetColorToActiveCard(CardColor color) {
    if (activeCard) activeCard->SetCardColor(color);
}

}  // namespace Brisko
