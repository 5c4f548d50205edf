/*
 * Runs the footer's small widgets: the feedback mail, links in a text, the version label and the
 * sliding drawer. The drawer is a state machine: SetState records the wish, UpdateState starts one
 * tween, and its completion calls UpdateState again until wish and state agree. Its tweens must be
 * in place before OnCreate, which hooks their completion.
 */
#include "menu/footer/footer_widgets.h"

#include <fmt/format.h>

#include "engine/base/application.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/animation/tweens.h"
#include "framework/core/back_key_router.h"
#include "framework/data/io_utils.h"
#include "product/back_key_layers.h"

namespace Brisko {

const Setting<std::string> feedbackAddress("feedback.address", "feedback@brisko.games");

namespace {

constexpr const char* liveShareVersion = "LiveShare 2022-09-27.1";

}  // namespace

// Only the subject is escaped; `to` goes in as it stands.
std::string UIReportButton::MailAddress(const std::string& to, const std::string& model, const std::string& system) {
    return "mailto:" + to + "?subject=" + IOUtils::EscapeForMail(model + " - " + system);
}

void UIReportButton::ComposeEmail() {
    Desktop::OpenUrl(MailAddress(feedbackAddress.Get(), Device::Model(), Device::OperatingSystem()));
}

void UILinkText::OnCreate() {
    if (!text) text = Owner()->Get<Text>();
}

void UILinkText::OnPointerClick(PointerEvent& event) {
    const int index = LinkAt(event.position);
    if (index < 0 || index >= static_cast<int>(urls.size())) return;
    Desktop::OpenUrl("https://" + urls[static_cast<std::size_t>(index)]);
}

int UILinkText::LinkAt(Vec2 point) const {
    if (!text) return -1;
    constexpr float probeStep = 2;  // pixels
    const float lineHeight = text->CaretRect(0).height;
    // What the line lacks of the touch height is split between above and below, then scaled from
    // the text's units. With a touch height of 88, a line of 28 and a scale of 1, probes run from
    // 0 to 30 on both sides. A line taller than the touch height leaves just the exact point.
    const float reach = std::max(0.0f, (touchHeight - lineHeight) / 2) * text->Owner()->WorldScale().y;
    // The nearest line wins, so a tap between two lines of links opens the one it is closer to.
    for (float offset = 0; offset <= reach; offset += probeStep) {
        for (const float sign : {1.0f, -1.0f}) {
            if (const int link = text->LinkAt(point + Vec2(0, sign * offset)); link >= 0) return link;
        }
    }
    return -1;
}

void VersionText::OnCreate() {
    if (const auto label = Owner()->Get<Text>()) {
        label->text = fmt::format("{}\n{}", Application::version, liveShareVersion);
    }
}

void UIDrawer::OnCreate() {
    for (const auto& tween : {halfShowTween, fullShowTween}) {
        if (tween) tween->onComplete += Bind(this, &UIDrawer::OnTweenComplete);
    }
    UpdateTweenTargets();
}

void UIDrawer::UpdateTweenTargets() {
    const auto picture = bg ? bg->sprite : nullptr;
    const Vec2 native = picture ? picture->rect.Size() : Vec2(0);
    // Fits the picture's height to the drawn width: a picture of 1440 by 800 drawn 720 wide gives
    // 400. Without a picture the height is 0.
    height = native.x > 0 ? bg->Owner()->Size().x * native.y / native.x : 0;
}

void UIArchiveDrawer::UpdateTweenTargets() {
    // The base call comes first, since the positions use `height`. With a height of 400 and a
    // share of 0.5, the half step runs from -400 to -200 and the full step from -200 to 0, so the
    // two meet without a jump.
    UIDrawer::UpdateTweenTargets();
    fullShowTween->startPosition = {0, -(1 - halfShownSpriteSizePercent) * height, 0};
    fullShowTween->endPosition = {0, 0, 0};
    halfShowTween->startPosition = {0, -height, 0};
    halfShowTween->endPosition = fullShowTween->startPosition;
}

bool UIDrawer::IsMoving() const {
    return (halfShowTween && halfShowTween->IsPlaying()) || (fullShowTween && fullShowTween->IsPlaying());
}

void UIDrawer::SetState(State state) {
    requestedState = state;
    // Open, it covers the end of the menu and closes by the back key as by its close button.
    const BackKeyRouter::Taker taker = Bind(this, &UIDrawer::OnBackKey);
    if (state == State::Hidden) {
        BackKeyRouter::Instance().Release(taker);
    } else {
        BackKeyRouter::Instance().Take(BackKeyLayer::card, taker);
    }
    // During a slide this starts nothing; the tween's completion picks up the new wish.
    UpdateState();
}

bool UIDrawer::OnBackKey() {
    SetState(State::Hidden);
    return true;
}

void UIDrawer::OnDestroy() { BackKeyRouter::Instance().Release(Bind(this, &UIDrawer::OnBackKey)); }

UIDrawer::State UIDrawer::GetNextState() const {
    if (requestedState == currentState) return currentState;
    switch (currentState) {
        case State::Hidden: return State::HalfShown;
        case State::HalfShown: return requestedState == State::Shown ? State::Shown : State::Hidden;
        case State::Shown: return State::HalfShown;
    }
    return currentState;
}

void UIDrawer::UpdateState() {
    if (IsMoving()) return;
    if (currentState == requestedState) {
        if (currentState == State::Hidden) Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    animatingTowards = GetNextState();
    const bool opening = static_cast<int>(animatingTowards) > static_cast<int>(currentState);
    // The full tween covers the stretch between half out and all out, both ways; the half tween
    // covers the stretch below it.
    const auto& tween =
        (currentState == State::Shown || animatingTowards == State::Shown) ? fullShowTween : halfShowTween;
    opening ? tween->StartIn() : tween->StartOut();
}

void UIDrawer::OnTweenComplete() {
    currentState = animatingTowards;
    UpdateState();
}

float UIDrawer::curerntHeight() const {
    // Follows the wish, not the slide, so the value changes as soon as SetState is called.
    if (requestedState == State::HalfShown) return height * halfShownSpriteSizePercent;
    return requestedState == State::Shown ? height : 0;
}

}  // namespace Brisko
