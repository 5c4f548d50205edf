/*
 * Runs a command through the shell and gathers its standard output into one string, which stays
 * empty when the pipe cannot be opened.
 */
#include "support/program_output.h"

#include <array>
#include <cstdio>
#include <memory>

namespace Testing {

std::string ProgramOutput(const std::string& command) {
    std::string printed;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 256> block{};
    while (pipe && std::fgets(block.data(), block.size(), pipe.get())) printed += block.data();
    return printed;
}

}  // namespace Testing
