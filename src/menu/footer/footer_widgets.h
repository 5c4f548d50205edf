#pragma once

#include <string>
#include <vector>

#include "engine/base/setting.h"
#include "engine/ui/pointer_events.h"
#include "product/brisko.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Norvane {
class TweenAnchoredPosition;
}

namespace Brisko {

/// Where the players' feedback goes.
extern const Setting<std::string> feedbackAddress;

/// Opens a mail to the team, with the device in its subject.
class UIReportButton final : public Component {
public:
    void ComposeEmail();
    /// The address that the button opens: blanks in the subject stay blanks for every mail program.
    static std::string MailAddress(const std::string& to, const std::string& model, const std::string& system);
};

/// A text whose links open web pages. The label names the pages; `urls` holds their addresses without the scheme.
class UILinkText final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEvent& event) override;
    /// Which link, counted from 0, a tap at a point of the screen means; -1 for none. A link's line is far lower than
    /// a finger, so a tap above or below it counts as long as the link and that band are `touchHeight` together.
    int LinkAt(Vec2 point) const;

    std::vector<std::string> urls;
    Ref<Text> text;
    float touchHeight = 88;  // units, as every other control

private:
    void OnCreate() override;
};

/// The game's version, for a player who writes to the team.
class VersionText final : public Component {
    void OnCreate() override;
};

/// A drawer that slides in from below in two steps: half out, then all out. It takes one step at a time until it
/// reaches the state that was asked for.
class UIDrawer : public Component {
public:
    enum class State { Hidden = 0, HalfShown = 1, Shown = 2 };

    void SetState(State state);
    State GetNextState() const;
    State CurrentState() const { return currentState; }
    /// How much of it the state that was asked for shows.
    float curerntHeight() const;
    virtual void UpdateTweenTargets();

    float halfShownSpriteSizePercent = 0.5f;
    Ref<TweenAnchoredPosition> halfShowTween;
    Ref<TweenAnchoredPosition> fullShowTween;
    Ref<Image> bg;
    float height = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool OnBackKey();
    void OnTweenComplete();
    void UpdateState();
    bool IsMoving() const;

    State currentState = State::Hidden;
    State requestedState = State::Hidden;
    State animatingTowards = State::Hidden;
};

/// The drawer of the saved cards, whose two steps follow its picture's height.
class UIArchiveDrawer final : public UIDrawer {
public:
    void UpdateTweenTargets() override;
};

}  // namespace Brisko
