#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "gameplay/gameplay_records.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Norvane {
class TweenAnchoredPosition;
}

namespace Brisko {

using namespace Engine;
using namespace Norvane;

class DeckData;

/// One word of the result list, in the colour of its answer.
class UITextResultEntry final : public Component {
public:
    Ref<Text> textField;
    Color correctColor;
    Color incorrectColor;

    void Init(const std::string& text, bool isCorrect, std::optional<Color> overrideColor);
};

/// The list of a round's cards, coloured by answer, with the number of correct ones; the restart card waits under it.
class UIResultScreen final : public Component, public ICardScreen {
public:
    CallbackList<> onAnimationComplete;
    /// Makes one row in the list.
    std::function<Ref<UITextResultEntry>(const Ref<SceneObject>& list)> resultEntryPrefab;
    Ref<Text> totalCorrectTextField;
    Ref<SceneObject> resultEntryContainer;
    Ref<Image> background;
    Color defaultColor;
    Ref<TweenAnchoredPosition> appearTween;
    Ref<TweenAnchoredPosition> halfHideTween;
    Ref<TweenAnchoredPosition> disappearTween;

    void Init(std::shared_ptr<GameplaySessionResult> result, std::shared_ptr<DeckData> deckData);
    void Show();
    int CorrectAnswersCount() const { return correctAnswersCount; }

    void SetActive(bool active) override { Owner()->SetActive(active); }
    bool IsHalfHidden() const override { return isHalfHidden; }
    void SetHalfHidden(bool halfHidden) override { isHalfHidden = halfHidden; }
    void StartHalfHideAnimation() override;
    void StartHalfShowAnimation() override;
    void Hide() override;
    /// Stops the appearance where it is, without telling anyone.
    void AbortAnimation();

private:
    void OnAppeared();
    void BuildRows();

    std::shared_ptr<GameplaySessionResult> gameplayEventSessionResult;
    std::shared_ptr<DeckData> deckData;
    int correctAnswersCount = 0;
    bool isHalfHidden = false;
};

}  // namespace Brisko
