#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/animation/tween_base.h"
#include "product/brisko.h"

namespace Brisko {

enum class CardColor {
    Green,   // correct
    Yellow,  // passed
    Red,     // time is up
    Blue,    // the introduction and the words
};

/// One card of a shared round or of its results.
class LiveShareCard final : public Component {
public:
    struct Look {
        Color face;
        Color letters;
    };

    void SetCardColor(CardColor color);
    /// Also hides the clock.
    void SetTextOnCard(const std::string& text);
    void UpdateTimer(const std::string& time);
    void ShowCard();
    void HideCard();
    void AnimateCounterText() { timeTween->StartIn(); }

    CallbackList<> OnCardFullySlideIn;
    CallbackList<> OnCardFullySlideOut;

    Ref<Graphic> cardFace;
    std::array<Look, 4> looks;  // by `CardColor`
    Ref<Text> cardText;
    Ref<Text> counterText;
    /// Stands in for the word that the guesser may not see.
    Ref<SceneObject> hiddenWordMark;
    Ref<TweenBase> cardSlideInTween;
    Ref<TweenBase> cardSlideOutTween;
    Ref<TweenBase> timeTween;

private:
    void OnEnable() override;

    std::string baseText;
};

/// Deals a few cards over and over: each new one slides in while the last slides out.
class LiveShareCardsController final : public Component {
public:
    void SlideInNewCard(const std::string& cardText, CardColor color, bool isGuesser, bool isItQuestionCard);
    void UpdateTimerOnActiveCard(int timeLeft);
    void HideActiveCard();
    void SetTextToActiveCard(const std::string& text);
    void SetColorToActiveCard(CardColor color);
    void StopTimerUpdate() { isTimerActive = false; }

    CallbackList<> OnCardFullySlideIn;
    CallbackList<> OnCardFullySlideOut;

    std::vector<Ref<LiveShareCard>> cardsList;
    int shortTimeThreshold = 10;  // seconds

private:
    void OnCreate() override;
    void OnEnable() override;

    std::deque<Ref<LiveShareCard>> cards;
    Ref<LiveShareCard> activeCard;
    bool isTimerActive = false;
    int lastTimeLeft = 0;
};

}  // namespace Brisko
