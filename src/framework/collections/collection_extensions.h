#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/type.h"
#include "framework/collections/math_utils.h"
#include "framework/collections/simple_random.h"

// Operations on standard containers. The end of a list is the top of a stack. An index that a list lacks throws the
// index-out-of-range error, and a comparison returns a negative number, zero or a positive number.
namespace Norvane {

/// An element with a weight.
class IProbabilityGetter {
public:
    virtual ~IProbabilityGetter() = default;
    virtual float GetProbability() const = 0;
};

/// An element whose weight can be normalised.
class IProbabilitySetter {
public:
    virtual ~IProbabilitySetter() = default;
    virtual void SetProbability(float value) = 0;
};

template <class Range>
using ElementOf = std::ranges::range_value_t<Range>;

/// The value itself, or what a pointer, handle or optional holds.
template <class T>
auto& Unwrap(T& holder) {
    if constexpr (requires { holder.operator->(); } || std::is_pointer_v<T>) {
        return *holder;
    } else {
        return holder;
    }
}

namespace ICollectionExtensions {

/// Takes a collection, or a pointer, handle or optional of one.
template <class Collection>
bool IsNullOrEmpty(const Collection& collection) {
    if constexpr (std::ranges::range<Collection>) {
        return std::ranges::empty(collection);
    } else {
        return !collection || std::ranges::empty(*collection);
    }
}

template <class Collection>
bool IsNotNullOrEmpty(const Collection& collection) {
    return !IsNullOrEmpty(collection);
}

}  // namespace ICollectionExtensions

namespace ArrayExtensions {

template <class Texts>
bool ContainsNullOrEmpty(const Texts& texts) {
    return std::ranges::any_of(texts, ICollectionExtensions::IsNullOrEmpty<ElementOf<Texts>>);
}

}  // namespace ArrayExtensions

namespace CollectionExtensions {

template <class List>
decltype(auto) At(List& list, std::ptrdiff_t index) {
    if (index < 0 || index >= std::ssize(list)) throw Error::IndexOutOfRange();
    return std::begin(list)[index];
}

template <class List>
decltype(auto) First(List& list) {
    return At(list, 0);
}

template <class List>
decltype(auto) Last(List& list) {
    return At(list, std::ssize(list) - 1);
}

template <class List>
void Push(List& list, ElementOf<List> element) {
    list.push_back(std::move(element));
}

/// The default value when the list is empty.
template <class List>
ElementOf<List> Pop(List& list) {
    if (list.empty()) return {};
    ElementOf<List> top = std::move(list.back());
    list.pop_back();
    return top;
}

template <class List>
bool TryPop(List& list, ElementOf<List>& value) {
    const bool hadOne = !list.empty();
    value = Pop(list);
    return hadOne;
}

template <class List>
void RemoveFirst(List& list) {
    if (list.empty()) throw Error::IndexOutOfRange();
    list.erase(list.begin());
}

template <class List>
void RemoveLast(List& list) {
    if (list.empty()) throw Error::IndexOutOfRange();
    list.pop_back();
}

/// Of a list or a map.
template <class Collection>
Collection Copy(const Collection& collection) {
    return collection;
}

template <class Collection>
std::vector<ElementOf<Collection>> ConvertToList(const Collection& collection) {
    return {std::begin(collection), std::end(collection)};
}

template <class Collection>
auto ConvertToArray(const Collection& collection) {
    return ConvertToList(collection);
}

template <class Collection>
std::shared_ptr<ValueList> ConvertToArrayList(const Collection& collection) {
    auto list = MakeList();
    std::ranges::transform(collection, std::back_inserter(*list), Value::From<ElementOf<Collection>>);
    return list;
}

/// The values that are a `T`.
template <class T>
std::vector<T> TryConvertToList(std::span<const Value> values) {
    std::vector<T> list;
    for (const Value& value : values) {
        if (auto element = value.TryAs<T>()) list.push_back(*std::move(element));
    }
    return list;
}

template <class Collection, class Sequence>
void Extend(Collection& target, const Sequence& toAdd) {
    // A copy, since a list may be extended by itself.
    std::ranges::copy(ConvertToList(toAdd), std::inserter(target, target.end()));
}

template <class Sequence, class Collection>
void CopyTo(const Sequence& source, Collection& destination) {
    Extend(destination, source);
}

/// Removes the first equal element; false when there is none.
template <class Collection, class T>
bool Remove(Collection& target, const T& element) {
    const auto found = std::find(target.begin(), target.end(), element);
    if (found == target.end()) return false;
    target.erase(found);
    return true;
}

template <class Collection, class Sequence>
void Subtract(Collection& target, const Sequence& toRemove) {
    for (const auto& element : ConvertToList(toRemove)) Remove(target, element);
}

template <class Collection, class T>
bool ContainsElement(const Collection& collection, const T& element) {
    return std::find(std::begin(collection), std::end(collection), element) != std::end(collection);
}

/// True when it was added.
template <class List>
bool AddUnique(List& list, ElementOf<List> value) {
    if (ContainsElement(list, value)) return false;
    list.push_back(std::move(value));
    return true;
}

template <class List>
void Swap(List& list, int indexA, int indexB) {
    using std::swap;
    swap(At(list, indexA), At(list, indexB));
}

/// Turns a comparison into the "less" of the standard algorithms.
template <class Comparison>
auto Precedes(Comparison comparison) {
    return [comparison](const auto& a, const auto& b) { return comparison(a, b) < 0; };
}

template <class List, class Comparison>
void InsertAndKeepOrder(List& list, ElementOf<List> item, Comparison comparer) {
    const auto place = std::lower_bound(list.begin(), list.end(), item, Precedes(comparer));
    list.insert(place, std::move(item));
}

/// True when any element moved.
template <class List, class Comparison>
bool StableSort(List& list, Comparison comparison) {
    if (std::is_sorted(std::begin(list), std::end(list), Precedes(comparison))) return false;
    std::stable_sort(std::begin(list), std::end(list), Precedes(comparison));
    return true;
}

/// Exchanges every element of a range with one that `draw(min, max)` picks from the whole range.
template <class List, class Draw>
void ShufflePass(List& list, int begin, int count, Draw draw) {
    if (count <= 0) return;
    if (begin < 0 || count > std::ssize(list) - begin) throw Error::IndexOutOfRange();
    for (int position = begin; position < begin + count; ++position) {
        const int other = draw(begin, begin + count);
        if (other != position) Swap(list, position, other);
    }
}

/// The deck shuffle, two passes with the shared generator, over as much of the range as the list has.
template <class List>
void ShuffleInRange(List& list, int begin, int count) {
    begin = std::max(begin, 0);
    count = std::min(count, static_cast<int>(std::size(list)) - begin);
    for (int pass = 0; pass < 2; ++pass) {
        ShufflePass(list, begin, count, [](int min, int max) { return Random::Range(min, max); });
    }
}

template <class List>
void Shuffle(List& list) {
    ShuffleInRange(list, 0, static_cast<int>(std::size(list)));
}

/// One pass, over a range that must lie in the list.
template <class List>
void ShuffleInRange(List& list, IRandom& random, int begin, int count) {
    ShufflePass(list, begin, count, [&](int min, int max) { return DrawFrom(random, min, max); });
}

template <class List>
void Shuffle(List& list, IRandom& random) {
    ShuffleInRange(list, random, 0, static_cast<int>(std::size(list)));
}

/// The default value when the list is empty.
template <class List>
ElementOf<List> GetRandom(const List& list) {
    if (std::empty(list)) return {};
    return At(list, Random::Range(0, static_cast<int>(std::size(list))));
}

template <class List>
ElementOf<List> GetRandom(const List& list, IRandom& random) {
    if (std::empty(list)) return {};
    return At(list, DrawFrom(random, 0, static_cast<int>(std::size(list))));
}

/// Scales the weights to a sum of 1. False, with nothing changed, when they sum to 0.
template <class List>
bool PrepareProbabilityList(List& list) {
    float sum = 0;
    for (const auto& element : list) sum += Unwrap(element).GetProbability();
    if (MathUtils::FairEqual(sum, 0)) return false;
    for (auto& element : list) Unwrap(element).SetProbability(Unwrap(element).GetProbability() * (1 / sum));
    return true;
}

/// The element in whose share of [0, 1) the number falls; else the last.
template <class List>
const ElementOf<List>& GetRandomElementWithProbability(const List& list, float normalizedRandom) {
    float sum = 0;
    for (const auto& element : list) {
        sum += Unwrap(element).GetProbability();
        if (sum > normalizedRandom) return element;
    }
    return Last(list);
}

/// Spreads equal elements apart: their groups, in a shuffled order, deal out one element each in turn.
template <class List, class Comparison>
void BreakIdenticalElementsGrups(List& list, Comparison comparison) {
    if (list.size() < 3) return;
    std::sort(list.begin(), list.end(), Precedes(comparison));
    std::vector<std::vector<ElementOf<List>>> groups;
    for (auto& element : list) {
        if (groups.empty() || comparison(groups.back().front(), element) != 0) groups.emplace_back();
        groups.back().push_back(std::move(element));
    }
    Shuffle(groups);
    list.clear();
    while (!groups.empty()) {
        for (auto& group : groups) list.push_back(Pop(group));
        std::erase_if(groups, [](const auto& group) { return group.empty(); });
    }
}

}  // namespace CollectionExtensions

namespace ListExtensions {

using CollectionExtensions::Swap;

template <class List>
ElementOf<List> PopFirst(List& list) {
    ElementOf<List> first = std::move(CollectionExtensions::First(list));
    list.erase(list.begin());
    return first;
}

template <class List>
ElementOf<List> PopLast(List& list) {
    ElementOf<List> last = std::move(CollectionExtensions::Last(list));
    list.pop_back();
    return last;
}

/// One entry for every value: empty where it is not a `T`.
template <class T>
std::vector<std::optional<T>> CastList(std::span<const Value> values) {
    std::vector<std::optional<T>> list;
    std::ranges::transform(values, std::back_inserter(list), &Value::TryAs<T>);
    return list;
}

/// Appends until the list has `amount` elements.
template <class List>
void Fill(List& list, const ElementOf<List>& value, int amount) {
    if (std::ssize(list) < amount) list.resize(amount, value);
}

template <class List>
void Replace(List& list, ElementOf<List> toReplace, ElementOf<List> replacement) {
    std::replace(list.begin(), list.end(), toReplace, replacement);
}

template <class List>
void Reserve(List& list, int wantedMinimalCapacity, bool roundUpToPowerOfTwo) {
    if (std::cmp_greater_equal(list.capacity(), wantedMinimalCapacity)) return;
    const bool rounds = roundUpToPowerOfTwo && wantedMinimalCapacity <= 1 << 30;
    list.reserve(rounds ? MathUtils::GetPowerOfTwo(wantedMinimalCapacity, false) : wantedMinimalCapacity);
}

/// The first element goes to the end.
template <class List>
void MoveBackward(List& list) {
    if (!list.empty()) std::rotate(list.begin(), list.begin() + 1, list.end());
}

/// The last element comes to the front.
template <class List>
void MoveForward(List& list) {
    if (!list.empty()) std::rotate(list.begin(), list.end() - 1, list.end());
}

/// How many of a list of pointers or handles lead to this very object.
template <class List, class Handle>
int Count(const List& list, const Handle& obj) {
    return static_cast<int>(std::count(list.begin(), list.end(), obj));
}

/// A subclass does not count.
template <class List>
bool ContainsType(const List& list, const Type& type) {
    return std::ranges::any_of(list,
                               [&](const auto& element) { return element && Type::Of(typeid(*element)) == type; });
}

/// Exchanges as many pairs as there are elements. `randomProvider(n)` gives an index below n; by default it draws
/// from a generator that is seeded anew.
template <class List>
void Shuffle(List& list, std::function<int(int)> randomProvider) {
    if (!randomProvider) {
        randomProvider = [random = SimpleRandom(Random::Range(0, SimpleRandom::IntMaxMinusOne))](int max) mutable {
            return DrawFrom(random, 0, max);
        };
    }
    const auto count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int a = randomProvider(count);
        const int b = randomProvider(count);
        if (a != b) Swap(list, a, b);
    }
}

}  // namespace ListExtensions

namespace IListExtensions {

/// From a list of handles or values. True when any was removed.
template <class List>
bool RemoveDestroyedEngineObjects(List& list) {
    const auto isGone = [](const auto& element) { return element == nullptr; };
    const auto removed = std::ranges::remove_if(list, isGone);
    const bool any = !removed.empty();
    list.erase(removed.begin(), removed.end());
    return any;
}

}  // namespace IListExtensions
}  // namespace Norvane
