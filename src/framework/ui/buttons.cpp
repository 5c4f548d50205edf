#include "framework/ui/buttons.h"

#include "engine/base/time.h"
#include "framework/core/back_key_router.h"

namespace Norvane {

void MultiClickSecuredButton::OnPointerClick(PointerEvent& event) {
    const double now = Time::RealtimeSinceStartup();
    if (now < lastPointerClickTime + restoreInteractableAfterSeconds) return;
    lastPointerClickTime = now;
    Button::OnPointerClick(event);
}

void AndroidBackButton::OnEnable() { BackKeyRouter::Instance().Take(layer, Bind(this, &AndroidBackButton::OnBackKey)); }

void AndroidBackButton::OnDisable() { BackKeyRouter::Instance().Release(Bind(this, &AndroidBackButton::OnBackKey)); }

bool AndroidBackButton::OnBackKey() {
    if (const auto button = Owner()->Get<Button>(); button && button->IsInteractable()) button->onClick();
    return true;
}

}  // namespace Norvane
