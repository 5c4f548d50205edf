#include "framework/ui/buttons.h"

#include "engine/base/time.h"
#include "engine/ui/input.h"

namespace Norvane {

void MultiClickSecuredButton::OnPointerClick(PointerEvent& event) {
    const double now = Time::RealtimeSinceStartup();
    if (now < lastPointerClickTime + restoreInteractableAfterSeconds) return;
    lastPointerClickTime = now;
    Button::OnPointerClick(event);
}

void AndroidBackButton::Update() {
    if (!Input::WasKeyPressed(Key::Escape)) return;
    if (const auto button = Owner()->Get<Button>(); button && button->IsInteractable()) button->onClick();
}

}  // namespace Norvane
