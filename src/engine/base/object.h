#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Object;
class Type;

/// What outlives an object, so that those who point at it can tell that it is gone.
struct Anchor {
    Object* object = nullptr;
};

/// Base of everything that a `Ref` or a `Callback` may point at. Works on the stack and inside constructors too.
/// Interfaces do not derive from it: they are plain classes with a virtual destructor.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    /// A copy is another object: references to the original do not follow it.
    /// The copy's base is built afresh, so that it shares no owner with the original.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init,readability-redundant-member-init)
    Object(const Object& /*other*/) : std::enable_shared_from_this<Object>() {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment,cert-oop54-cpp): nothing is copied, so nothing can be lost
    Object& operator=(const Object& /*other*/) { return *this; }
    virtual ~Object();

    const Type& GetType() const;
    /// By default the class's full name.
    virtual std::string ToString() const;
    /// By default identity.
    virtual bool Equals(const Object& other) const { return this == &other; }
    virtual std::int32_t GetHashCode() const;

    const std::shared_ptr<Anchor>& GetAnchor() const;

protected:
    /// From now on every reference reads as empty and every callback is skipped, though the memory may live on.
    void Expire();

private:
    mutable std::shared_ptr<Anchor> anchor;
};

/// The object behind a pointer to a class or an interface; null when there is none.
template <class T>
Object* AsObject(T* pointer) {
    auto* writable = const_cast<std::remove_const_t<T>*>(pointer);
    if constexpr (std::is_base_of_v<Object, T>) {
        return writable;
    } else {
        return dynamic_cast<Object*>(writable);
    }
}

/// Keeps an object from being freed for the length of a call: `const auto pin = Pin(this);`. Empty for an object
/// that no `shared_ptr` owns.
template <class T>
[[nodiscard]] std::shared_ptr<T> Pin(T* pointer) {
    Object* object = pointer ? AsObject(pointer) : nullptr;
    auto owner = object ? object->weak_from_this().lock() : nullptr;
    return owner ? std::shared_ptr<T>(std::move(owner), pointer) : nullptr;
}

/// Lets work in flight own itself: from `Hold` until `Release` or the end of the run.
namespace InFlight {
/// Holding twice is holding once. An object that no `shared_ptr` owns is left alone.
void Hold(Object& work);
/// The result may be the last owner: keep it for as long as `work` is still used.
[[nodiscard]] std::shared_ptr<Object> Release(Object& work);
}  // namespace InFlight

/// "Norvane.EventDispatcher" for `Norvane::EventDispatcher`.
std::string DottedName(const std::type_info& type);

[[noreturn]] void ThrowNullReference(const std::type_info& pointerType);

}  // namespace Engine
