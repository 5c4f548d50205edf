#pragma once

#include "framework/norvane.h"

namespace Norvane {

/// A mutable record of two values.
template <class TKey, class TValue>
struct Pair {
    TKey Key{};
    TValue Value{};
};

/// A mutable record of one to six values, `o1` to `o6`.
template <class... Ts>
struct Set;

template <class T1>
struct Set<T1> {
    T1 o1{};
};

template <class T1, class T2>
struct Set<T1, T2> {
    T1 o1{};
    T2 o2{};
};

template <class T1, class T2, class T3>
struct Set<T1, T2, T3> {
    T1 o1{};
    T2 o2{};
    T3 o3{};
};

template <class T1, class T2, class T3, class T4>
struct Set<T1, T2, T3, T4> {
    T1 o1{};
    T2 o2{};
    T3 o3{};
    T4 o4{};
};

template <class T1, class T2, class T3, class T4, class T5>
struct Set<T1, T2, T3, T4, T5> {
    T1 o1{};
    T2 o2{};
    T3 o3{};
    T4 o4{};
    T5 o5{};
};

template <class T1, class T2, class T3, class T4, class T5, class T6>
struct Set<T1, T2, T3, T4, T5, T6> {
    T1 o1{};
    T2 o2{};
    T3 o3{};
    T4 o4{};
    T5 o5{};
    T6 o6{};
};

}  // namespace Norvane
