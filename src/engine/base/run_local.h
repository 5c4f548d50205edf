#pragma once

#include <memory>

namespace Engine {

/// Has `reset` called when the current run of the program ends.
void AtEndOfRun(void (*reset)());
/// Ends the run: resets all run-local state, newest first. The `World` calls it when it is torn down.
void EndRun();

/// The one `T` of this run of the program, made on first use. It stands wherever a mutable static would, so that
/// the program can be started and torn down many times in one process. Main thread only.
template <class T>
T& RunLocal() {
    // Not a smart pointer: what a process leaves here must not be destroyed among the statics.
    static T* instance = nullptr;
    if (!instance) {
        instance = std::make_unique<T>().release();
        AtEndOfRun([] {
            const std::unique_ptr<T> last(instance);
            instance = nullptr;
        });
    }
    return *instance;
}

}  // namespace Engine
