#pragma once

#include "engine/ui/button.h"
#include "framework/norvane.h"

namespace Norvane {

/// A button that drops the clicks that follow an accepted one too soon.
class MultiClickSecuredButton : public Button {
public:
    /// In real time. The start of the application counts as a click.
    float restoreInteractableAfterSeconds = 1;

    void OnPointerClick(PointerEvent& event) override;

private:
    double lastPointerClickTime = 0;
};

/// Makes the back key click the button on its object, while it is enabled and stands on top of the back key's
/// takers at its layer.
class AndroidBackButton final : public Component {
public:
    int layer = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    bool OnBackKey();
};

}  // namespace Norvane
