#pragma once

#include "framework/ui/popup_factory.h"
#include "framework/ui/popup_manager.h"
#include "scenes/widgets.h"

namespace Brisko::Scenes {

struct PopupServices {
    Ref<PopupManager> manager;
    Ref<PopupFactory> factory;
};

/// The topmost canvas with its shadow, the manager, and a factory that makes the popups of `templates`.
PopupServices PopupLayer(std::vector<std::pair<std::string, Template<>>> templates, const Node& parent = {});

/// The game's popup layer: a factory that knows every popup of `PopupList`.
PopupServices BuildPopups();

/// A cream panel in the middle of the screen that stacks its children and is as high as they are.
Node DialogPanel(const Node& container);

}  // namespace Brisko::Scenes
