/*
 * Builds the shadow and popup tween providers from the component's settings when it is created,
 * and hands them to the manager before initialising it, because Initialize throws without a popup
 * provider. The factory comes last, so it receives a manager that is ready.
 */
#include "framework/ui/popup_manager_setup.h"

#include "framework/data/transform_extensions.h"
#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/popup_shadow_tween_provider.h"
#include "framework/ui/popup_tween_provider.h"

namespace AppTemplateMini {

using namespace Norvane;

void PopupManagerSetup::OnCreate() {
    const auto manager = TransformExtension::GetRequiredComponent<PopupManager>(Owner());
    const auto factory = TransformExtension::GetRequiredComponent<PopupFactory>(Owner());
    manager->popupShadowTweenProvider =
        std::make_shared<LinearPopupShadowTweenProvider>(popupShadowFadeInDuration, popupShadowFadeOutDuration);
    manager->popupTweenProvider = std::make_shared<CurveBasedTweenPopupProvider>(
        popupMoveInCurve, popupMoveOutCurve, popupMoveInDuration, popupMoveOutDuration);
    // The manager's own call on the first frame then returns at once.
    manager->Initialize();
    factory->Initialize(manager);
}

}  // namespace AppTemplateMini
