#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/type.h"
#include "engine/base/value.h"

namespace Engine {

enum class MemberKind { Constructor, Method, StaticMethod, Field, Property };

/// A constructor, method, field or property that its class has opened to look-ups by name.
struct Member {
    MemberKind kind = MemberKind::Method;
    std::string name;
    const Type* declaringType = nullptr;
    /// Of a constructor or method; a field or property has one, the type of its value.
    std::vector<const Type*> parameterTypes;

    /// Calls a method, or reads a field or property. Constructors and static methods take no object. Arguments are
    /// cast strictly.
    std::function<Value(Object* object, std::span<const Value> arguments)> call;
    /// Writes a field or property; empty when it is read-only.
    std::function<void(Object& object, const Value& value)> set;
};

/// The members of this kind that apply to an object, those of subclasses first; all of them when `name` is empty.
std::vector<const Member*> FindMembers(const Object& object, MemberKind kind, std::string_view name = {});
/// The same for a type and its registered bases. Constructors are not inherited.
std::vector<const Member*> FindMembers(const Type& type, MemberKind kind, std::string_view name = {});

class TypeBuilderBase {
protected:
    explicit TypeBuilderBase(const std::type_info& info) : type(&Type::Register(info)) {}
    void Rename(std::string fullName) { type->fullName = std::move(fullName); }
    void AddBase(const Type& base) { type->bases.push_back(&base); }
    void Add(Member member);

    template <class... Parameters, class F>
    void AddCallable(MemberKind kind, std::string name, F function) {
        auto call = [function](Object* object, std::span<const Value> arguments) {
            if (arguments.size() != sizeof...(Parameters)) throw Error::InvalidArgument("Wrong number of arguments.");
            return Apply<Parameters...>(function, object, arguments, std::index_sequence_for<Parameters...>());
        };
        Add({kind, std::move(name), type, {&TypeOf<std::remove_cvref_t<Parameters>>()...}, call, {}});
    }

private:
    template <class... Parameters, class F, std::size_t... index>
    static Value Apply(const F& function, Object* object, [[maybe_unused]] std::span<const Value> arguments,
                       std::index_sequence<index...>) {
        if constexpr (std::is_void_v<std::invoke_result_t<F, Object*, Parameters...>>) {
            function(object, arguments[index].template As<std::remove_cvref_t<Parameters>>()...);
            return {};
        } else {
            return Value::From(function(object, arguments[index].template As<std::remove_cvref_t<Parameters>>()...));
        }
    }

    Type* type;
};

/// Registers a class, once, at the top of its source file:
///
///     const auto reflection = Describe<Tile>().Base<Component>().Method("OnBecameVisible", &Tile::OnBecameVisible);
template <class T>
class Describe : TypeBuilderBase {
public:
    Describe() : TypeBuilderBase(typeid(T)) {}

    /// For a class whose stored or logged name differs from its C++ name.
    Describe& Named(std::string fullName) {
        Rename(std::move(fullName));
        return *this;
    }

    template <class... Bases>
        requires(std::is_base_of_v<Bases, T> && ...)
    Describe& Base() {
        (AddBase(TypeOf<Bases>()), ...);
        return *this;
    }

    template <class... Parameters>
    Describe& Constructor() {
        AddCallable<Parameters...>(MemberKind::Constructor, "", [](Object*, Parameters... arguments) {
            return std::make_shared<T>(std::move(arguments)...);
        });
        return *this;
    }

    template <class R, class C, class... Parameters>
    Describe& Method(std::string name, R (C::*method)(Parameters...)) {
        return AddMethod<Parameters...>(std::move(name), method);
    }

    template <class R, class C, class... Parameters>
    Describe& Method(std::string name, R (C::*method)(Parameters...) const) {
        return AddMethod<Parameters...>(std::move(name), method);
    }

    template <class R, class... Parameters>
    Describe& StaticMethod(std::string name, R (*function)(Parameters...)) {
        AddCallable<Parameters...>(MemberKind::StaticMethod, std::move(name),
                                   [function](Object*, Parameters... arguments) { return function(arguments...); });
        return *this;
    }

    template <class V, class C>
    Describe& Field(std::string name, V C::*field) {
        return AddValue(MemberKind::Field, std::move(name), field,
                        [field](T& self, V value) { self.*field = std::move(value); });
    }

    /// Without a setter it is read-only.
    template <class Getter, class Setter = std::nullptr_t>
    Describe& Property(std::string name, Getter getter, Setter setter = nullptr) {
        return AddValue(MemberKind::Property, std::move(name), getter, setter);
    }

private:
    static T& Self(Object* object) {
        T* self = dynamic_cast<T*>(object);
        if (!self) throw Error::InvalidCast("The object is not a '" + TypeOf<T>().FullName() + "'.");
        return *self;
    }

    template <class... Parameters, class M>
    Describe& AddMethod(std::string name, M method) {
        AddCallable<Parameters...>(
            MemberKind::Method, std::move(name),
            [method](Object* object, Parameters... arguments) { return (Self(object).*method)(arguments...); });
        return *this;
    }

    template <class Getter, class Setter>
    Describe& AddValue(MemberKind kind, std::string name, Getter getter, [[maybe_unused]] Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        Member member{kind, std::move(name), &TypeOf<T>(), {&TypeOf<V>()}, {}, {}};
        member.call = [getter](Object* object, std::span<const Value>) {
            return Value::From<V>(std::invoke(getter, Self(object)));
        };
        if constexpr (!std::is_null_pointer_v<Setter>) {
            member.set = [setter](Object& object, const Value& value) {
                std::invoke(setter, Self(&object), value.As<V>());
            };
        }
        Add(std::move(member));
        return *this;
    }
};

}  // namespace Engine
