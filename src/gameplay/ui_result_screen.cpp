#include "gameplay/ui_result_screen.h"

#include "app/common/brisko_local_data.h"
#include "app/common/components_provider.h"
#include "content/decks/deck_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"

namespace Brisko {

void UITextResultEntry::Init(const std::string& text, bool isCorrect, std::optional<Color> overrideColor) {
    if (!textField) return;
    textField->text = text;
    textField->color = overrideColor.value_or(isCorrect ? correctColor : incorrectColor);
}

void UIResultScreen::Init(std::shared_ptr<GameplaySessionResult> result, std::shared_ptr<DeckData> deck) {
    gameplayEventSessionResult = std::move(result);
    deckData = std::move(deck);
    correctAnswersCount = 0;
    if (background) background->color = deckData ? deckData->scoreCardBackgroundColor.Or(defaultColor) : defaultColor;
    if (resultEntryContainer) {
        for (const auto& child : resultEntryContainer->Children()) child->Destroy();
    }
    if (totalCorrectTextField) totalCorrectTextField->text = "0";
}

void UIResultScreen::Show() {
    isHalfHidden = false;
    if (!appearTween) {
        OnAppeared();
        return;
    }
    appearTween->onComplete = Bind(this, &UIResultScreen::OnAppeared);
    appearTween->StartIn();
}

void UIResultScreen::OnAppeared() {
    if (appearTween) appearTween->onComplete.Clear();
    // A listener may change the list while it is told.
    const auto listeners = onAnimationComplete;
    listeners();
    if (const auto localData = ComponentsProvider::Shared()->TryGet<BriskoLocalData>()) {
        localData->IncreaseRoundCompleteCount();
    }
    BuildRows();
}

void UIResultScreen::BuildRows() {
    if (!gameplayEventSessionResult || !resultEntryContainer || !resultEntryPrefab) return;
    for (const auto& result : gameplayEventSessionResult->results) {
        const auto row = resultEntryPrefab(resultEntryContainer);
        if (!row) continue;
        std::optional<Color> colour;
        if (deckData) {
            const auto& wanted = result->isCorrect ? deckData->scoreCardWordLabelTextColorCorrect
                                                   : deckData->scoreCardWordLabelTextColorPass;
            if (wanted.inited) colour = wanted.color;
        }
        row->Init(result->password, result->isCorrect, colour);
        if (result->isCorrect) ++correctAnswersCount;
    }
    if (totalCorrectTextField) totalCorrectTextField->text = std::to_string(correctAnswersCount);
}

void UIResultScreen::StartHalfHideAnimation() {
    if (isHalfHidden) return;
    isHalfHidden = true;
    if (halfHideTween) halfHideTween->StartIn(true);
}

void UIResultScreen::StartHalfShowAnimation() {
    if (!isHalfHidden) return;
    isHalfHidden = false;
    if (halfHideTween) halfHideTween->StartOut(true);
}

void UIResultScreen::Hide() {
    if (halfHideTween && halfHideTween->IsPlaying()) {
        halfHideTween->onComplete = Bind(this, [this] {
            halfHideTween->onComplete.Clear();
            Hide();
        });
        return;
    }
    if (!disappearTween) {
        SetActive(false);
        return;
    }
    disappearTween->onComplete = Bind(this, [this] { SetActive(false); });
    disappearTween->StartIn();
}

void UIResultScreen::AbortAnimation() {
    if (appearTween) appearTween->Stop(false, false);
}

}  // namespace Brisko
