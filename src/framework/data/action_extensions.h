#pragma once

#include <algorithm>
#include <vector>

#include "framework/norvane.h"

namespace Norvane::ActionExtensions {

/// Calls as many callbacks as the list holds at the start. One that shortens the list causes the index error.
inline void ExecuteAll(const std::vector<Callback<>>& callbacks) {
    for (std::size_t i = 0, count = callbacks.size(); i < count; ++i) {
        if (i >= callbacks.size()) throw Error::IndexOutOfRange();
        const Callback<> callback = callbacks[i];
        callback();
    }
}

/// For a set, or any other collection. A callback that changes it causes the invalid-operation error.
template <std::ranges::forward_range Callbacks>
void ExecuteAll(const Callbacks& callbacks) {
    const std::vector<Callback<>> snapshot(callbacks.begin(), callbacks.end());
    for (const Callback<>& callback : snapshot) {
        callback();
        if (!std::ranges::equal(callbacks, snapshot)) throw Error::InvalidOperation("The callbacks have changed.");
    }
}

}  // namespace Norvane::ActionExtensions
