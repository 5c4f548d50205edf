#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"

namespace Engine {
namespace Detail {

/// What a callback calls and on whose behalf, without the signature. It is also the callback's identity.
struct Binding {
    std::shared_ptr<Anchor> anchor;
    std::shared_ptr<void> closure;
    void* receiver = nullptr;
    std::array<std::uintptr_t, 2> function = {};

    bool operator==(const Binding&) const = default;

    template <class F>
    void StoreFunction(F pointer) {
        static_assert(sizeof pointer <= sizeof function);
        std::memcpy(function.data(), &pointer, sizeof pointer);
    }
    template <class F>
    F LoadFunction() const {
        F pointer;
        std::memcpy(&pointer, function.data(), sizeof pointer);
        return pointer;
    }
};

/// Holds a callback's target and closure for the length of a call, which may reassign or destroy the callback.
class CallPin {
public:
    explicit CallPin(const Binding& binding);
    bool IsTargetAlive() const { return alive; }

private:
    std::shared_ptr<Object> target;
    std::shared_ptr<void> closure;
    bool alive = true;
};

[[noreturn]] void ThrowArgumentMismatch(const std::type_info& given, const std::type_info& wanted);

template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class R, class C, class A>
struct Signature<R (C::*)(A)> {
    using Parameter = A;
};
template <class R, class C, class A>
struct Signature<R (C::*)(A) const> {
    using Parameter = A;
};

template <class F, class Argument>
concept TakesSubclassOf =
    std::is_polymorphic_v<std::remove_cvref_t<Argument>> &&
    std::is_base_of_v<std::remove_cvref_t<Argument>, std::remove_cvref_t<typename Signature<F>::Parameter>>;

template <class F, class Argument>
auto& Downcast(Argument& argument) {
    using Wanted = std::remove_reference_t<typename Signature<F>::Parameter>;
    auto* derived = dynamic_cast<Wanted*>(&argument);
    if (!derived) ThrowArgumentMismatch(typeid(argument), typeid(Wanted));
    return *derived;
}

/// The result of `Bind` for a method; it converts to any callback that the method can serve.
template <class C, class M>
struct BoundMethod {
    using Callee = M;
    template <class... Args>
    static constexpr bool accepts = std::is_invocable_v<M, C*, Args...>;
    template <class... Args>
    static decltype(auto) Call(const Binding& binding, Args&&... args) {
        return (static_cast<C*>(binding.receiver)->*binding.LoadFunction<M>())(std::forward<Args>(args)...);
    }
    Binding binding;
};

/// The result of `Bind` or `Unowned` for a closure.
template <class F>
struct BoundClosure {
    using Callee = F;
    template <class... Args>
    static constexpr bool accepts = std::is_invocable_v<F&, Args...>;
    template <class... Args>
    static decltype(auto) Call(const Binding& binding, Args&&... args) {
        return (*static_cast<F*>(binding.closure.get()))(std::forward<Args>(args)...);
    }
    Binding binding;
};

template <class B, class... Args>
// With no arguments the first two tests are one and the same, which is harmless.
concept CanServe = B::template accepts<Args...> || B::template accepts<> ||  // NOLINT(misc-redundant-expression)
                   (sizeof...(Args) == 1 && (TakesSubclassOf<typename B::Callee, Args> && ...));

template <class T>
std::shared_ptr<Anchor> AnchorOf(const T& target) {
    const Ref ref(target);  // NOLINT(performance-unnecessary-copy-initialization): not a copy for most T
    if (!ref.GetAnchor()) ThrowNullReference(typeid(Object*));
    return ref.GetAnchor();
}

}  // namespace Detail

template <class Signature>
class Function;

/// A callback with a result. It never owns its target: a call pins the target, and is skipped (giving the result's
/// default) when the target is gone or the callback is empty.
///
/// What is bound may take the callback's arguments, no arguments, or a subclass of the only argument (checked at the
/// call): `void OnDeck(DeckEvent&)` and `void OnDeck()` both serve as a `Callback<Event&>`.
template <class R, class... Args>
class Function<R(Args...)> {
public:
    Function() = default;
    Function(std::nullptr_t) {}

    Function(R (*function)(Args...)) {
        if (!function) return;
        binding.StoreFunction(function);
        invoke = [](const Detail::Binding& bound, Args... args) -> R {
            return bound.LoadFunction<R (*)(Args...)>()(std::forward<Args>(args)...);
        };
    }

    template <class B>
        requires Detail::CanServe<B, Args...>
    Function(B bound) : binding(std::move(bound.binding)), invoke(&Invoke<B>) {}

    R operator()(Args... args) const {
        if (!invoke) return R();
        const Detail::CallPin pin(binding);
        if (!pin.IsTargetAlive()) return R();
        return invoke(binding, std::forward<Args>(args)...);
    }

    /// Whether anything was bound, alive or not.
    explicit operator bool() const { return invoke != nullptr; }
    /// Whether the target is gone, so that no call will ever arrive again.
    bool IsExpired() const { return binding.anchor && !binding.anchor->object; }
    /// The method's object or the closure's owner.
    Ref<Object> Target() const { return binding.anchor ? binding.anchor->object : nullptr; }

    /// Equal when made from the same method and object, or copied from the same closure.
    bool operator==(const Function& other) const { return binding == other.binding; }

private:
    template <class B>
    static R Invoke(const Detail::Binding& bound, [[maybe_unused]] Args... args) {
        if constexpr (B::template accepts<Args...>) {
            return static_cast<R>(B::Call(bound, std::forward<Args>(args)...));
        } else if constexpr (B::template accepts<>) {
            return static_cast<R>(B::Call(bound));
        } else {
            return static_cast<R>(B::Call(bound, Detail::Downcast<typename B::Callee>(args)...));
        }
    }

    Detail::Binding binding;
    R (*invoke)(const Detail::Binding&, Args...) = nullptr;
};

template <class... Args>
using Callback = Function<void(Args...)>;

/// A method of `target`, which is a pointer, a `Ref` or a `shared_ptr`.
template <class Target, class C, class M>
    requires std::is_function_v<M>
Detail::BoundMethod<C, M C::*> Bind(const Target& target, M C::*method) {
    Detail::Binding binding;
    binding.anchor = Detail::AnchorOf(target);
    binding.receiver = const_cast<C*>(static_cast<const C*>(std::to_address(target)));
    binding.StoreFunction(method);
    return {std::move(binding)};
}

/// A closure that depends on no object's life: it captures only values, or what is sure to outlive it.
template <class F>
Detail::BoundClosure<F> Unowned(F closure) {
    Detail::Binding binding;
    binding.closure = std::make_shared<F>(std::move(closure));
    return {std::move(binding)};
}

/// A closure that is called only while `owner` lives.
template <class Owner, class F>
    requires std::is_class_v<F>
Detail::BoundClosure<F> Bind(const Owner& owner, F closure) {
    auto bound = Unowned(std::move(closure));
    bound.binding.anchor = Detail::AnchorOf(owner);
    return bound;
}

}  // namespace Engine
