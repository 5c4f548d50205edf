#pragma once

#include "scenes/widgets.h"

namespace Brisko {
class UIInitLoader;
}

namespace Brisko::Scenes {

/// The first screen of every launch, the view "InitLoader": the splash, the loading circle, and on the first launch
/// the welcome card with the privacy wording and "Play" in place of the circle. Register its loader.
Ref<UIInitLoader> BuildLoadingView(const Node& parent);

}  // namespace Brisko::Scenes
