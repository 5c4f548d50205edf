#pragma once

#include <string>

#include "engine/base/color.h"

/// The state that developer panels draw with: colours, whether controls take input, and the tooltip.
namespace Engine::DevGui {

struct State {
    Color color{1, 1, 1, 1};
    Color backgroundColor{1, 1, 1, 1};
    Color contentColor{1, 1, 1, 1};
    bool enabled = true;
    std::string tooltip;
};

/// The run's state; panels read it as they draw.
State& Current();

}  // namespace Engine::DevGui
