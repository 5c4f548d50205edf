#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/base/object.h"

namespace Engine {

/// A handle that owns nothing: it reads as empty once its object is destroyed, and throws the null-reference error
/// when it is followed then. `T` is an `Object`, or an interface that an `Object` implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : pointer(target) {
        if (!target) return;
        const Object* object = AsObject(target);
        if (!object) ThrowNullReference(typeid(Object*));
        anchor = object->GetAnchor();
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& target) : Ref(target.get()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : anchor(other.GetAnchor()), pointer(other.Get()) {}

    /// Null when empty. Never keep the result beyond the current call.
    T* Get() const { return anchor && anchor->object ? pointer : nullptr; }
    explicit operator bool() const { return anchor && anchor->object; }

    T* operator->() const {
        if (!*this) ThrowNullReference(typeid(T*));
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another class or interface; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return *this ? Ref<U>(dynamic_cast<U*>(anchor->object)) : Ref<U>();
    }

    /// Shares in the ownership of the object; empty when it is gone.
    std::shared_ptr<T> Lock() const {
        auto owner = *this ? anchor->object->weak_from_this().lock() : nullptr;
        return owner ? std::shared_ptr<T>(std::move(owner), pointer) : nullptr;
    }

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor; }

    /// Identity, which lasts beyond the object's death so that a `Ref` can be a key.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return anchor == other.GetAnchor();
    }
    template <class U>
    bool operator==(const U* other) const {
        return other ? anchor == AsObject(other)->GetAnchor() : !*this;
    }
    template <class U>
    bool operator==(const std::shared_ptr<U>& other) const {
        return *this == other.get();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    std::shared_ptr<Anchor> anchor;
    T* pointer = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(std::shared_ptr<T>) -> Ref<T>;

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const {
        return std::hash<Engine::Anchor*>()(ref.GetAnchor().get());
    }
};
