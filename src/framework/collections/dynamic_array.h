#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "framework/collections/enumerator_values.h"
#include "framework/norvane.h"

namespace Norvane::Collections {

/// An array addressed by any range of indices, negative ones too, that widens at either end to cover every index
/// written. Reading outside the covered range gives the default value. The storage is always exactly as long as the
/// range, so it suits sparse writes near each other, not growth one element at a time.
template <class T>
class DynamicArray {
public:
    DynamicArray() = default;
    DynamicArray(int firstIndex, std::int64_t initialSize) { ExtendWithSize(firstIndex, initialSize); }

    int firstIndex() const { return first; }
    int lastIndex() const { return last; }
    std::int64_t size() const { return static_cast<std::int64_t>(storage.size()); }

    T operator[](int index) const {
        if (storage.empty() || index < first || index > last) return T();
        return storage[Slot(index)];
    }
    void Set(int index, T value) {
        ExtendIfNeeded(index);
        storage[Slot(index)] = std::move(value);
    }

    void ExtendIfNeeded(int index) {
        if (storage.empty()) return Reshape(index, 1);
        if (index < first) return Reshape(index, std::int64_t{last} - index + 1);
        if (index > last) Reshape(first, std::int64_t{index} - first + 1);
    }

    void ExtendWithSize(int firstIndex, std::int64_t size) {
        if (size < 0) throw Error::ArgumentOutOfRange("size", "is less than zero");
        if (size == 0) return;
        const std::int64_t wantedEnd = std::int64_t{firstIndex} + size;
        if (wantedEnd - 1 > std::numeric_limits<int>::max()) throw Error::ArgumentOutOfRange("size", "is too large");
        if (storage.empty()) return Reshape(firstIndex, size);
        const std::int64_t newFirst = std::min<std::int64_t>(firstIndex, first);
        const std::int64_t newEnd = std::max<std::int64_t>(wantedEnd, std::int64_t{last} + 1);
        if (newEnd - newFirst > this->size()) Reshape(static_cast<int>(newFirst), newEnd - newFirst);
    }

    /// The two bounds may come in either order.
    void ExtendWithIndex(int firstIndex, int lastIndex) {
        const auto [low, high] = std::minmax(firstIndex, lastIndex);
        ExtendWithSize(low, std::int64_t{high} - low + 1);
    }

    /// The index is one of the array's own, usable with the indexer.
    bool TryGetIndexOf(const T& item, int& index) const {
        index = 0;
        const auto found = std::ranges::find(storage, item);
        if (found == storage.end()) return false;
        index = static_cast<int>(first + (found - storage.begin()));
        return true;
    }
    bool Contains(const T& item) const {
        int index;
        return TryGetIndexOf(item, index);
    }

    /// Copies from the array's index `arrayIndex` on, into the destination from its start.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (storage.empty()) return;
        if (arrayIndex < first) {
            throw Error::ArgumentOutOfRange(
                {}, "Start index is smaller than lowest available index (" + std::to_string(first) + ").");
        }
        if (arrayIndex > last) {
            throw Error::ArgumentOutOfRange(
                {}, "Start index is bigger than largest available index (" + std::to_string(last) + ").");
        }
        const auto count = std::min<std::int64_t>(std::int64_t{last} - arrayIndex + 1, std::ssize(array));
        std::copy_n(storage.begin() + Slot(arrayIndex), count, array.begin());
    }

    /// Walks every covered index upwards. Writes inside the range are seen; a widening ends the walk with an error.
    class Enumerator {
    public:
        explicit Enumerator(const DynamicArray& array) : array(&array) {}
        bool MoveNext() {
            if (!started) {
                started = true;
                if (array->storage.empty()) return false;
                recordedFirst = array->first;
                recordedLast = array->last;
                recordedLength = array->storage.size();
                return true;
            }
            if (++slot >= recordedLength) return false;
            if (array->first != recordedFirst || array->last != recordedLast) {
                throw Error::InvalidOperation("Collection modified.");
            }
            return true;
        }
        T Current() const { return array->storage[slot]; }
        [[noreturn]] void Reset() { throw Error::NotSupported(); }

    private:
        const DynamicArray* array;  // the array outlives its enumerator
        std::size_t slot = 0;
        std::size_t recordedLength = 0;
        int recordedFirst = 0, recordedLast = -1;
        bool started = false;
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    std::vector<T> ToVector() const { return EnumeratorValues(GetEnumerator()); }
    /// The same walk, each value as an untyped one.
    std::vector<Value> Untyped() const { return UntypedEnumeratorValues(GetEnumerator()); }

private:
    std::size_t Slot(int index) const { return static_cast<std::size_t>(std::int64_t{index} - first); }

    /// Exactly the new range; the old slots keep their indices.
    void Reshape(int newFirst, std::int64_t length) {
        if (std::int64_t{newFirst} + length - 1 > std::numeric_limits<int>::max()) {
            throw Error::ArgumentOutOfRange("index", "is too large");
        }
        std::vector<T> grown(static_cast<std::size_t>(length));
        if (!storage.empty()) std::ranges::move(storage, grown.begin() + (std::int64_t{first} - newFirst));
        storage = std::move(grown);
        first = newFirst;
        last = static_cast<int>(newFirst + length - 1);
    }

    std::vector<T> storage;
    int first = 0;
    int last = -1;
};

}  // namespace Norvane::Collections
