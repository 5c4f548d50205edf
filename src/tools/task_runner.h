#pragma once

#include <optional>
#include <string>

#include "engine/scene/routine.h"

namespace Brisko::Tools {

/// Runs one routine in a world of its own, frame after frame, until it has ended. Gives the text of the error that
/// ended it, or nothing when it ran to its end.
std::optional<std::string> RunToCompletion(Engine::Routine routine);

}  // namespace Brisko::Tools
