#pragma once

namespace Engine {

/// Joins lambdas into one visitor, so that each type a variant holds finds the lambda made for it.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

}  // namespace Engine
