#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/base/value.h"
#include "framework/norvane.h"

// Views that present a collection of one element type as one of another, without copying: every access converts on
// the fly, strictly (a value passes only when it is of the wanted type, or derives from it), and every change goes
// straight to the wrapped collection, which the view shares and does not own alone.
namespace Norvane::Collections {

namespace Detail {

template <class To, class From>
To Convert(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else {
        return Value::From(value).template As<To>();
    }
}

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

/// The entries of a dictionary convert key and value apart.
template <class Output, class Element>
Output ConvertElement(const Element& element) {
    if constexpr (IsPair<Output>::value && requires { element.first, element.second; }) {
        return Output(Convert<typename Output::first_type>(element.first),
                      Convert<typename Output::second_type>(element.second));
    } else {
        return Convert<Output>(element);
    }
}

/// A value is an `Input` when it is present and of that type.
template <class Input, class From>
bool IsA(const From& value) {
    const Value boxed = Value::From(value);
    return !boxed.IsAbsent() && boxed.template Is<Input>();
}

/// The live keys or values of a dictionary, as a collection that refuses changes.
template <class Dict, int part>
class DictionaryPart {
public:
    explicit DictionaryPart(std::shared_ptr<Dict> dict) : dict(std::move(dict)) {}

    class iterator {
    public:
        using Base = typename Dict::const_iterator;
        using value_type = std::remove_cvref_t<decltype(std::get<part>(*std::declval<Base>()))>;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(Base at) : at(at) {}
        const value_type& operator*() const { return std::get<part>(*at); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        iterator operator++(int) { return iterator(at++); }
        bool operator==(const iterator&) const = default;

    private:
        Base at;
    };

    std::size_t size() const { return dict->size(); }
    iterator begin() const { return iterator(std::as_const(*dict).begin()); }
    iterator end() const { return iterator(std::as_const(*dict).end()); }
    template <class... Any>
    void push_back(Any&&...) {
        Refuse();
    }
    void clear() { Refuse(); }
    template <class... Any>
    void erase(Any&&...) {
        Refuse();
    }

private:
    [[noreturn]] static void Refuse() {
        throw Error::NotSupported("The keys and values of a dictionary are read-only.");
    }

    std::shared_ptr<Dict> dict;
};

/// Walks a container, converting each element only when it is reached; the container decides what changes during the
/// walk mean.
template <class Output, class Container>
class ConvertingEnumerator {
public:
    explicit ConvertingEnumerator(std::shared_ptr<Container> container) : container(std::move(container)) {}
    bool MoveNext() {
        if (!started) {
            started = true;
            at = container->begin();
        } else if (at != container->end()) {
            ++at;
        }
        return at != container->end();
    }
    Output Current() const { return ConvertElement<Output>(*at); }
    [[noreturn]] void Reset() { throw Error::NotSupported(); }

private:
    std::shared_ptr<Container> container;
    decltype(std::declval<const Container&>().begin()) at{};
    bool started = false;
};

}  // namespace Detail

/// A collection of `TInput` seen as one of `TOutput`.
template <class TInput, class TOutput, class Collection = std::vector<TInput>>
class CollectionAdapter {
public:
    explicit CollectionAdapter(std::shared_ptr<Collection> collection) : collection(std::move(collection)) {
        if (!this->collection) throw Error::NullArgument("collection");
    }

    int Count() const { return static_cast<int>(collection->size()); }
    bool IsReadOnly() const { return isReadOnly; }
    void Add(const TOutput& item) {
        if (isReadOnly) throw Error::NotSupported("The collection is read-only.");
        collection->push_back(Detail::Convert<TInput>(item));
    }
    void Clear() {
        if (isReadOnly) throw Error::NotSupported("The collection is read-only.");
        collection->clear();
    }
    /// An item of another type is not there.
    bool Contains(const TOutput& item) const {
        return Detail::IsA<TInput>(item) &&
               std::ranges::find(*collection, Detail::Convert<TInput>(item)) != collection->end();
    }
    bool Remove(const TOutput& item) {
        if (!Detail::IsA<TInput>(item)) return false;
        if (isReadOnly) throw Error::NotSupported("The collection is read-only.");
        const auto found = std::ranges::find(*collection, Detail::Convert<TInput>(item));
        if (found == collection->end()) return false;
        collection->erase(found);
        return true;
    }
    /// What was copied before a failed conversion stays in the destination.
    void CopyTo(std::span<TOutput> array, int arrayIndex) const {
        if (arrayIndex < 0) throw Error::ArgumentOutOfRange("arrayIndex", "is less than 0");
        if (std::ssize(array) < std::int64_t{arrayIndex} + Count()) throw Error::InvalidArgument("array is too small");
        auto to = array.begin() + arrayIndex;
        for (const auto& element : *collection) *to++ = Detail::Convert<TOutput>(element);
    }

    Detail::ConvertingEnumerator<TOutput, const Collection> GetEnumerator() const {
        return Detail::ConvertingEnumerator<TOutput, const Collection>(collection);
    }
    /// Every element converted.
    std::vector<TOutput> Typed() const {
        std::vector<TOutput> out;
        for (const auto& element : *collection) out.push_back(Detail::Convert<TOutput>(element));
        return out;
    }
    /// The elements unconverted.
    std::vector<Value> Untyped() const {
        std::vector<Value> out;
        for (const auto& element : *collection) out.push_back(Value::From(element));
        return out;
    }

    /// The key and value views of a dictionary refuse changes.
    static CollectionAdapter ReadOnly(std::shared_ptr<Collection> collection) {
        CollectionAdapter view(std::move(collection));
        view.isReadOnly = true;
        return view;
    }

private:
    std::shared_ptr<Collection> collection;
    bool isReadOnly = false;
};

/// A list of `InputT` seen as one of `OutputT`; the untyped operations need a list of untyped values.
template <class InputT, class OutputT>
class ListAdapter {
public:
    using List = std::vector<InputT>;

    ListAdapter() = default;
    explicit ListAdapter(std::shared_ptr<List> list) : list(std::move(list)) {}

    OutputT Get(int index) const { return Detail::Convert<OutputT>(Wrapped().at(Checked(index))); }
    void Set(int index, const OutputT& value) { Wrapped().at(Checked(index)) = Detail::Convert<InputT>(value); }
    /// Every conversion is strict: an item of a foreign type is an error, not a miss.
    int IndexOf(const OutputT& item) const {
        const auto& wrapped = Wrapped();
        const auto found = std::ranges::find(wrapped, Detail::Convert<InputT>(item));
        return found == wrapped.end() ? -1 : static_cast<int>(found - wrapped.begin());
    }
    void Insert(int index, const OutputT& item) {
        auto& wrapped = Wrapped();
        if (index < 0 || index > std::ssize(wrapped)) throw Error::ArgumentOutOfRange("index");
        wrapped.insert(wrapped.begin() + index, Detail::Convert<InputT>(item));
    }
    void RemoveAt(int index) {
        auto& wrapped = Wrapped();
        wrapped.erase(wrapped.begin() + Checked(index));
    }
    int Count() const { return static_cast<int>(Wrapped().size()); }
    bool IsReadOnly() const { return false; }
    void Add(const OutputT& item) { Wrapped().push_back(Detail::Convert<InputT>(item)); }
    void Clear() { Wrapped().clear(); }
    bool Contains(const OutputT& item) const { return IndexOf(item) >= 0; }
    bool Remove(const OutputT& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    /// No test of its own: a short destination fails when the copy reaches its end.
    void CopyTo(std::span<OutputT> array, int arrayIndex) const {
        std::size_t to = static_cast<std::size_t>(arrayIndex);
        for (const auto& element : Wrapped()) {
            if (to >= array.size()) throw Error::IndexOutOfRange();
            array[to++] = Detail::Convert<OutputT>(element);
        }
    }
    Detail::ConvertingEnumerator<OutputT, const List> GetEnumerator() const {
        Wrapped();
        return Detail::ConvertingEnumerator<OutputT, const List>(list);
    }
    std::vector<OutputT> Typed() const {
        std::vector<OutputT> out;
        for (const auto& element : Wrapped()) out.push_back(Detail::Convert<OutputT>(element));
        return out;
    }

    // The untyped list: values pass unconverted, which only a list of untyped values takes.
    Value UntypedGet(int index) const { return Value::From(Wrapped().at(Checked(index))); }
    int UntypedAdd(const Value& item) {
        Untyped().push_back(item);
        return Count() - 1;
    }
    void UntypedSet(int index, const Value& item) { Untyped().at(Checked(index)) = item; }
    bool UntypedContains(const Value& item) const { return UntypedIndexOf(item) >= 0; }
    int UntypedIndexOf(const Value& item) const {
        const auto& values = Untyped();
        const auto found = std::ranges::find(values, item);
        return found == values.end() ? -1 : static_cast<int>(found - values.begin());
    }
    void UntypedInsert(int index, const Value& item) {
        auto& values = Untyped();
        if (index < 0 || index > std::ssize(values)) throw Error::ArgumentOutOfRange("index");
        values.insert(values.begin() + index, item);
    }
    void UntypedRemove(const Value& item) {
        if (const int index = UntypedIndexOf(item); index >= 0) RemoveAt(index);
    }
    void UntypedCopyTo(std::span<Value> array, int arrayIndex) const {
        const auto& values = Untyped();
        if (arrayIndex < 0 || std::ssize(array) < std::int64_t{arrayIndex} + std::ssize(values)) {
            throw Error::InvalidArgument("The destination is too small.", "array");
        }
        std::ranges::copy(values, array.begin() + arrayIndex);
    }
    bool IsFixedSize() const { return Untyped(), false; }
    /// What to lock on is the wrapped list itself.
    const std::vector<Value>& SyncRoot() const { return Untyped(); }
    bool IsSynchronized() const { return Untyped(), false; }

protected:
    std::shared_ptr<List> list;

private:
    List& Wrapped() const {
        if (!list) throw Error::NullReference("The adapter has no list.");
        return *list;
    }
    std::vector<Value>& Untyped() const {
        if constexpr (std::is_same_v<InputT, Value>) {
            return Wrapped();
        } else {
            throw Error::InvalidCast("The list takes no untyped values.");
        }
    }
    std::size_t Checked(int index) const {
        if (index < 0 || index >= Count()) throw Error::IndexOutOfRange();
        return static_cast<std::size_t>(index);
    }
};

/// A list adapter whose list can be replaced at any time.
template <class InputT, class OutputT>
class ListProxy final : public ListAdapter<InputT, OutputT> {
public:
    using ListAdapter<InputT, OutputT>::ListAdapter;
    const std::shared_ptr<typename ListAdapter<InputT, OutputT>::List>& target() const { return this->list; }
    void target(std::shared_ptr<typename ListAdapter<InputT, OutputT>::List> value) { this->list = std::move(value); }
};

/// A dictionary seen with other key and value types.
template <class TKeyInput, class TKeyOutput, class TValueInput, class TValueOutput>
class DictionaryAdapter {
public:
    using Dict = OrderedMap<TKeyInput, TValueInput>;
    using Pair = std::pair<TKeyOutput, TValueOutput>;

    explicit DictionaryAdapter(std::shared_ptr<Dict> dict) : dict(std::move(dict)) {
        if (!this->dict) throw Error::NullArgument("dict");
    }

    TValueOutput Get(const TKeyOutput& key) const {
        const auto found = dict->find(Detail::Convert<TKeyInput>(key));
        if (found == dict->end()) throw Error::KeyNotFound("The key is not in the dictionary.");
        return Detail::Convert<TValueOutput>(found->second);
    }
    void Set(const TKeyOutput& key, const TValueOutput& value) {
        (*dict)[Detail::Convert<TKeyInput>(key)] = Detail::Convert<TValueInput>(value);
    }

    using KeyView = CollectionAdapter<TKeyInput, TKeyOutput, Detail::DictionaryPart<Dict, 0>>;
    using ValueView = CollectionAdapter<TValueInput, TValueOutput, Detail::DictionaryPart<Dict, 1>>;

    /// A new view at every access, of the live keys or values: it sees later changes, and refuses its own.
    KeyView Keys() const { return KeyView::ReadOnly(std::make_shared<Detail::DictionaryPart<Dict, 0>>(dict)); }
    ValueView Values() const { return ValueView::ReadOnly(std::make_shared<Detail::DictionaryPart<Dict, 1>>(dict)); }

    bool ContainsKey(const TKeyOutput& key) const { return dict->contains(Detail::Convert<TKeyInput>(key)); }
    void Add(const TKeyOutput& key, const TValueOutput& value) {
        auto converted = Detail::Convert<TKeyInput>(key);
        if (dict->contains(converted)) throw Error::InvalidArgument("An entry with the same key already exists.");
        dict->emplace(std::move(converted), Detail::Convert<TValueInput>(value));
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool Remove(const TKeyOutput& key) { return dict->erase(Detail::Convert<TKeyInput>(key)) > 0; }

    /// A missing key gives the default of the output type, not an error.
    bool TryGetValue(const TKeyOutput& key, TValueOutput& value) const {
        const auto found = dict->find(Detail::Convert<TKeyInput>(key));
        if (found == dict->end()) {
            value = TValueOutput();
            return false;
        }
        value = Detail::Convert<TValueOutput>(found->second);
        return true;
    }

    int Count() const { return static_cast<int>(dict->size()); }
    bool IsReadOnly() const { return false; }
    void Clear() { dict->clear(); }

    bool Contains(const Pair& pair) const {
        if (!Detail::IsA<TKeyInput>(pair.first)) return false;
        const auto found = dict->find(Detail::Convert<TKeyInput>(pair.first));
        return found != dict->end() && Detail::Convert<TValueOutput>(found->second) == pair.second;
    }
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }

    void CopyTo(std::span<Pair> array, int arrayIndex) const {
        if (arrayIndex < 0) throw Error::ArgumentOutOfRange("arrayIndex is smaller than 0");
        if (std::ssize(array) < std::int64_t{arrayIndex} + Count()) throw Error::InvalidArgument("array it too small");
        auto to = array.begin() + arrayIndex;
        for (const auto& [key, value] : *dict) {
            *to++ = {Detail::Convert<TKeyOutput>(key), Detail::Convert<TValueOutput>(value)};
        }
    }

    /// Each pair converts when it is reached.
    Detail::ConvertingEnumerator<Pair, const Dict> GetEnumerator() const {
        return Detail::ConvertingEnumerator<Pair, const Dict>(dict);
    }
    std::vector<Pair> Typed() const {
        std::vector<Pair> out;
        for (const auto& [key, value] : *dict) {
            out.emplace_back(Detail::Convert<TKeyOutput>(key), Detail::Convert<TValueOutput>(value));
        }
        return out;
    }
    /// The same converted pairs, as untyped values.
    std::vector<Value> Untyped() const {
        std::vector<Value> out;
        for (auto& pair : Typed()) out.push_back(Value::From(pair));
        return out;
    }

private:
    std::shared_ptr<Dict> dict;
};

}  // namespace Norvane::Collections
