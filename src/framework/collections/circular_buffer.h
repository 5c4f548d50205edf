/*
 * Keeps a fixed block of slots and maps positions, counted from the oldest element, onto it by
 * wrapping around the end. Writers move the start slot or the live count instead of resizing the
 * block, and raise a version number when they change something. Enumerators record that number
 * when created and compare it as they step, so a walk notices changes made under it.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/value.h"
#include "framework/collections/enumerator_values.h"
#include "framework/norvane.h"

namespace Norvane {

/// A ring of fixed capacity that keeps the newest values: appending to a full ring overwrites the oldest. Positions
/// count from the oldest element.
template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity) {
        // A capacity of at least 1 also keeps the modulo in `SlotOf` from dividing by zero.
        if (capacity <= 0) throw Error::ArgumentOutOfRange("capacity", "Capacity must be greater than 0.");
        buffer.resize(static_cast<std::size_t>(capacity));
    }

    // The fixed number of slots, not the number of live elements, which is `Count`.
    int Size() const { return Capacity(); }
    int Count() const { return used; }
    bool IsFull() const { return used == Capacity(); }
    bool IsReadOnly() const { return false; }

    const T& operator[](int index) const {
        if (index < 0 || index >= used) throw Error::IndexOutOfRange();
        return buffer[SlotOf(index)];
    }
    /// Writing at `Count` appends.
    void Set(int index, T value) {
        if (index < 0 || index > used) throw Error::IndexOutOfRange();
        // On a full ring this drops the oldest element, so the new value ends up at `Count - 1`,
        // not at `index`.
        if (index == used) return PushBack(std::move(value));
        buffer[SlotOf(index)] = std::move(value);
        ++version;
    }

    void PushBack(T value) {
        // When full, position `used` wraps onto the oldest slot: with capacity 3 and `begin` 1, (1
        // + 3) % 3 = 1 is overwritten and `begin` moves to 2.
        buffer[SlotOf(used)] = std::move(value);
        if (used < Capacity()) {
            ++used;
        } else {
            begin = (begin + 1) % Capacity();
        }
        ++version;
    }
    void Add(T item) { PushBack(std::move(item)); }

    T PopFront() {
        if (used <= 0) throw Error::InvalidOperation("Collection is empty.");
        T value = buffer[static_cast<std::size_t>(begin)];
        begin = (begin + 1) % Capacity();
        --used;
        ++version;
        return value;
    }

    int IndexOf(const T& item) const {
        for (int p = 0; p < used; ++p) {
            if (buffer[SlotOf(p)] == item) return p;
        }
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// A full ring drops its newest element to make room; one with room grows.
    void Insert(int index, T item) {
        CheckPosition(index);
        ++version;
        // Shifting starts at the newest end so that no value is overwritten before it is copied. A
        // full ring a, b, c with x inserted at 1 becomes a, x, b.
        const int end = IsFull() ? used - 1 : used;
        for (int p = end; p > index; --p) buffer[SlotOf(p)] = buffer[SlotOf(p - 1)];
        buffer[SlotOf(index)] = std::move(item);
        if (!IsFull()) ++used;
    }

    void RemoveAt(int index) {
        CheckPosition(index);
        // Closes the gap by moving the newer elements one position down; `begin` stays put.
        for (int p = index + 1; p < used; ++p) buffer[SlotOf(p - 1)] = buffer[SlotOf(p)];
        --used;
        ++version;
    }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    void Clear() {
        // Clearing an empty ring leaves the version alone, so running enumerators stay valid.
        if (used == 0) return;
        for (int p = 0; p < used; ++p) buffer[SlotOf(p)] = T();
        used = 0;
        ++version;
    }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0) throw Error::ArgumentOutOfRange("arrayIndex", "is negative");
        // Checked before the first write, so a destination that is too short is left untouched.
        if (std::ssize(array) - arrayIndex < used) throw Error::InvalidArgument("Array is to small.");
        for (int p = 0; p < used; ++p) array[static_cast<std::size_t>(arrayIndex + p)] = buffer[SlotOf(p)];
    }

    /// Oldest first, or newest first. The live count ends the walk, so a ring that lost elements ends it quietly;
    /// any other change fails the next step that would yield.
    class Enumerator {
    public:
        Enumerator(const CircularBuffer& ring, bool reverse)
            : ring(&ring), recordedVersion(ring.version), reverse(reverse) {
            // With capacity 4, `begin` 3 and 3 elements, the slots are 3, 0, 1, so a reverse walk
            // starts at (3 + 3 - 1) % 4 = 1.
            slot = reverse ? (ring.begin + ring.used - 1) % ring.Capacity() : ring.begin;
        }
        bool MoveNext() {
            if (started) {
                ++i;
                slot += reverse ? -1 : 1;
            }
            started = true;
            // Must precede the version check: this order lets a shrunken ring end the walk without
            // an error.
            if (i >= ring->used) return false;
            if (slot == ring->Capacity()) slot = 0;
            if (slot == -1) slot = ring->Capacity() - 1;
            if (ring->version != recordedVersion) {
                throw Error::InvalidOperation("Enumerator is invalid. Collection changed.");
            }
            return true;
        }
        // Valid only after `MoveNext` returned true, since `slot` may lie just outside the buffer
        // before it is wrapped.
        const T& Current() const { return ring->buffer[static_cast<std::size_t>(slot)]; }
        [[noreturn]] void Reset() { throw Error::NotSupported(); }

    private:
        const CircularBuffer* ring;  // the ring outlives its enumerator
        std::uint32_t recordedVersion;
        bool reverse;
        int slot = 0;
        int i = 0;
        bool started = false;
    };
    Enumerator GetEnumerator() const { return Enumerator(*this, false); }
    Enumerator GetReverseEnumerator() const { return Enumerator(*this, true); }

    std::vector<T> ToVector(bool reverse = false) const { return EnumeratorValues(Enumerator(*this, reverse)); }
    /// Oldest first, each value as an untyped one.
    std::vector<Value> Untyped() const { return UntypedEnumeratorValues(GetEnumerator()); }

private:
    int Capacity() const { return static_cast<int>(buffer.size()); }
    // Accepts positions from 0 up to and including `Capacity()`. The sum is 64-bit so that it
    // cannot overflow an int in a very large ring.
    std::size_t SlotOf(int position) const {
        return static_cast<std::size_t>((std::int64_t{begin} + position) % Capacity());
    }
    // Accepts live positions only, so `Insert` cannot append at `Count` as `Set` can.
    void CheckPosition(int index) const {
        if (index < 0) throw Error::ArgumentOutOfRange("Index is smaller than 0.");
        if (index >= used) throw Error::ArgumentOutOfRange("Index is to big.");
    }

    std::vector<T> buffer;
    int begin = 0;
    int used = 0;
    std::uint32_t version = 0;  // wraps
};

}  // namespace Norvane
