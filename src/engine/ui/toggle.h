#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// A switch that every tap turns over.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown only while it is on.
    Ref<Graphic> graphic;
    CallbackList<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    void OnPointerClick(PointerEvent& event) override;

protected:
    void LateUpdate() override;

private:
    bool isOn = false;
};

}  // namespace Engine
