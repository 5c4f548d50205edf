#pragma once

#include <string>

namespace Testing {

/// What a shell command prints to its standard output, whole.
std::string ProgramOutput(const std::string& command);

}  // namespace Testing
