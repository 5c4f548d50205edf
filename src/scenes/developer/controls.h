#pragma once

namespace Brisko::Scenes {

/// The developer scene "controls": one of every control and effect, and a line that tells what was done last.
void BuildControls();

}  // namespace Brisko::Scenes
