#pragma once

#include "engine/base/reflection.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// Sends "OnBecameVisible" and "OnBecameInvisible" (see reflection.h) to its object and everything below it, as the
/// object comes onto its canvas and leaves it, and again whenever its size changes. The pivot must be its top centre.
class VisibilityChecker final : public Component {
public:
    bool IsVisible() const { return isVisible; }

private:
    void OnFirstFrame() override;
    void OnEndOfFrame() override;
    bool OverlapsCanvas() const;

    Ref<SceneObject> canvas;
    Vec2 prevSizeDelta;
    bool hasSize = false;
    bool isVisible = false;
};

/// Lets the checker's two messages reach a component of type `T` that stands on `Base`. A source keeps what it gives
/// in a constant at the top, as it keeps every description.
template <class T, class Base = Component>
Describe<T> DescribeVisibilityMessages() {
    return Describe<T>()
        .template Base<Base>()
        .Method("OnBecameVisible", &T::OnBecameVisible)
        .Method("OnBecameInvisible", &T::OnBecameInvisible);
}

}  // namespace Norvane
