#pragma once

#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

/// The persistent scene object on which the framework keeps its own components. As a component on that object it
/// complains when the object is destroyed before the application quits.
class SharedSceneObject final : public Component {
public:
    static constexpr const char* INSTANCE_NAME = "Norvane.SharedSceneObject";

    /// Adopts an object of that name or creates one; empty once the application quits and it is gone.
    static Ref<SceneObject> Instance();

    void OnQuitInterrupted();

private:
    void OnDestroy() override;
    void OnQuit() override;
};

}  // namespace Norvane
