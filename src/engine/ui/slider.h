#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// A value in a range, set by touching a horizontal track. When it is not interactable it serves as a progress bar.
class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Anchored from its parent's left edge to the value.
    Ref<SceneObject> fillRect;
    /// Anchored at the value along its parent, which then is the track.
    Ref<SceneObject> handleRect;
    CallbackList<float> onValueChanged;

    float GetValue() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

protected:
    void LateUpdate() override;

private:
    void ShowValue() const;

    float value = 0;
};

}  // namespace Engine
