#include "engine/base/run_local.h"

#include <vector>

namespace Engine {
namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void AtEndOfRun(void (*reset)()) { Resets().push_back(reset); }

void EndRun() {
    // A destructor may use run-local state and so bring it back; it is then reset again.
    while (!Resets().empty()) {
        const auto reset = Resets().back();
        Resets().pop_back();
        reset();
    }
}

}  // namespace Engine
