#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/value.h"
#include "framework/norvane.h"

namespace Norvane {

/// What an enumerator (`MoveNext`, then `Current`) still has to give, in its order, each value passed through
/// `convert`.
template <class Enumerator, class Convert = std::identity>
auto EnumeratorValues(Enumerator walk, Convert convert = {}) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<Convert&, decltype(walk.Current())>>> values;
    while (walk.MoveNext()) values.push_back(convert(walk.Current()));
    return values;
}

/// The same, each value as an untyped one.
template <class Enumerator>
std::vector<Value> UntypedEnumeratorValues(Enumerator walk) {
    return EnumeratorValues(std::move(walk), [](const auto& value) { return Value::From(value); });
}

}  // namespace Norvane
