#include "engine/ui/dev_gui.h"

#include "engine/base/run_local.h"

namespace Engine::DevGui {

State& Current() { return RunLocal<State>(); }

}  // namespace Engine::DevGui
