#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

/// A class or interface at run time. Every one has a `Type` that knows its name and its instances; to be found by
/// name, or to tell its bases and members, it is registered with `Describe` (reflection.h).
class Type {
public:
    static const Type& Of(const std::type_info& info);
    /// Among the registered types; null when there is none of that name.
    static const Type* Find(std::string_view fullName);
    static std::vector<const Type*> Registered();

    explicit Type(const std::type_info& info);
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    /// "Norvane.EventDispatcher".
    const std::string& FullName() const { return fullName; }
    /// "EventDispatcher".
    std::string Name() const;

    /// Whether the object's class is this one, derives from it or implements it.
    bool IsInstance(const Object& object) const;
    /// Whether this is `base` or has it among its registered bases, however far up.
    bool IsSubtypeOf(const Type& base) const;

    bool operator==(const Type& other) const { return this == &other; }

private:
    friend class TypeBuilderBase;

    /// Adds the type to those that can be found.
    static Type& Register(const std::type_info& info);

    const std::type_info& info;
    std::string fullName;
    std::vector<const Type*> bases;
};

template <class T>
const Type& TypeOf() {
    static const Type& type = Type::Of(typeid(T));
    return type;
}

}  // namespace Engine
