#pragma once

#include "engine/scene/component.h"

namespace Brisko {

using namespace Engine;

/// Shows or hides an object, or the object of a component; a part that the scene leaves out is passed over.
inline void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) component->Owner()->SetActive(shown);
}

}  // namespace Brisko
