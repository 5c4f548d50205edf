/*
 * Finds services by type within scopes, one for the unnamed registrations and one for each name. A
 * scope has a list of components in registration order and a map from type to component.
 * Registration fills the list and binds the declared types; a look-up tries the map, then the
 * list, and remembers in the map what the list gave. When the registry's own scope has nothing,
 * the parent is asked with the same type and name. After Cleanup, CheckAlive refuses registrations
 * while look-ups come back empty.
 */
#include "framework/core/game_components.h"

#include <algorithm>
#include <utility>

namespace Norvane {
namespace {

void CheckComponent(const GameComponents::Service& component) {
    if (!component.object) throw Error::NullArgument("component");
}

void CheckName(const std::string& name) {
    if (name.empty()) throw Error::NullArgument("name", "is null or empty");
}

const std::string& ClassOf(const Object& component) { return component.GetType().FullName(); }

}  // namespace

// Matches the exact type only, and a binding whose component is gone reads as null, just like a
// missing one.
Object* GameComponents::Scope::Bound(const Type& type) const {
    const auto found = bindings.find(&type);
    return found == bindings.end() ? nullptr : found->second.Get();
}

Object* GameComponents::Scope::FirstOf(const Type& type) const {
    for (const Service& component : components) {
        if (component.object && type.IsInstance(*component.object)) return component.object.Get();
    }
    return nullptr;
}

Object* GameComponents::Scope::Resolve(const Type& type) {
    if (Object* bound = Bound(type)) return bound;
    Object* first = FirstOf(type);
    // The result now counts like a declared binding: once a look-up of T has settled on A,
    // registering B as T throws the collision error for as long as A lives.
    if (first) bindings[&type] = first;
    return first;
}

void GameComponents::Scope::Unbind(const Ref<Object>& component) {
    std::erase_if(bindings, [&](const auto& binding) { return binding.second == component; });
}

bool GameComponents::Scope::Unlist(const Ref<Object>& component) {
    // Listings of destroyed components are swept out here, which also releases their owners.
    std::erase_if(components, [](const Service& listed) { return !listed.object; });
    const auto found = std::ranges::find(components, component, &Service::object);
    if (found == components.end()) return false;
    components.erase(found);
    return true;
}

GameComponents::GameComponents(std::shared_ptr<GameComponents> parent) : parent(std::move(parent)) {
    // The parameter hides the member and has been moved from, so the plain name would be null here
    // even for a valid parent.
    if (!this->parent) throw Error::NullArgument("parent");
}

void GameComponents::Register(const Service& component, const TypeList& asTypes) {
    CheckAlive();
    CheckComponent(component);
    Add(unnamed, component, std::nullopt, asTypes);
}

void GameComponents::Register(const Service& component, const std::string& name, const TypeList& asTypes) {
    CheckAlive();
    CheckComponent(component);
    CheckName(name);
    Add(named[name], component, name, asTypes);
}

void GameComponents::Add(Scope& scope, const Service& component, OptionalName name, const TypeList& asTypes) {
    // Listed before any type is bound: with types A, B, C and B already taken, the component stays
    // listed and bound to A, and C is not tried.
    scope.components.push_back(component);
    Report(
        Format(name ? "Registered new game component: '{0}' for name '{1}'." : "Registered new game component: '{0}'.",
               ClassOf(*component.object), name.value_or("")));
    for (const Type* type : asTypes) {
        if (!type) throw Error::NullArgument("asTypes");
        BindType(scope, component.object, name, *type);
    }
}

void GameComponents::BindType(Scope& scope, const Ref<Object>& component, OptionalName name, const Type& type) {
    // Each pattern is given all four arguments and picks by index: component class, type, name,
    // rival's class. That is why the unnamed collision text goes from {1} to {3}.
    const auto describe = [&](std::string_view pattern, std::string_view rival = {}) {
        return Format(pattern, ClassOf(*component), type.FullName(), name.value_or(""), rival);
    };
    if (!type.IsInstance(*component)) {
        throw Error::InvalidOperation(describe("Declared type mismatch. Component '{0}' can't be casted to '{1}'."));
    }
    // A destroyed rival reads as null and its binding is overwritten below. A living one is
    // refused even if it is the same component, so declaring a type twice throws.
    if (const Object* rival = scope.Bound(type)) {
        throw Error::InvalidArgument(
            describe(name ? "Can't register component '{0}' for type '{1}' and name '{2}', other component currently "
                            "({3}) provide implementation for this type and name."
                          : "Can't register component '{0}' for type '{1}', other component currently provide "
                            "implementation for this type ('{3}') - implementation collision.",
                     ClassOf(*rival)));
    }
    scope.bindings[&type] = component;
    Report(describe(name ? "Registered game component '{0}' for type '{1}' and name '{2}'."
                         : "Registered game component '{0}' for type '{1}'."));
}

void GameComponents::Unregister(const Service& component) {
    CheckAlive();
    // The result is ignored, so the bindings go even if nothing was listed. A component listed
    // twice keeps one listing, through which a later look-up can bind it again.
    unnamed.Unlist(component.object);
    unnamed.Unbind(component.object);
}

void GameComponents::Unregister(const Service& component, const std::string& name) {
    CheckAlive();
    CheckComponent(component);
    CheckName(name);
    const auto found = named.find(name);
    if (found == named.end() || !found->second.Unlist(component.object)) return;
    // Goes through every name, not just this one. A component also listed under another name loses
    // its bindings there but stays listed, so the next look-up may bind it anew.
    for (auto& entry : named) entry.second.Unbind(component.object);
}

Object* GameComponents::Find(const Type& type, OptionalName name) {
    Object* own = nullptr;
    if (!name) {
        own = unnamed.Resolve(type);
    } else if (const auto scope = named.find(*name); scope != named.end()) {
        own = scope->second.Resolve(type);
    }
    // What the parent finds is bound in the parent, not here, so a component registered here later
    // for the same type takes precedence.
    return own || !parent ? own : parent->Find(type, name);
}

Object& GameComponents::Require(const Type& type, OptionalName name) {
    if (Object* found = Find(type, name)) return *found;
    throw Error::NullReference(Format(name ? "Can't find component of type '{0}' and name '{1}'. Component is required."
                                           : "Can't find component of type '{0}'. Component is required.",
                                      type.FullName(), name.value_or("")));
}

bool GameComponents::IsTypeRegistered(const Type& type) const {
    CheckAlive();
    // Avoids Resolve, whose remembered binding could make a later registration for this type
    // collide.
    return unnamed.Bound(type) || unnamed.FirstOf(type) || (parent && parent->IsTypeRegistered(type));
}

void GameComponents::Cleanup() {
    // Set before anything is released, so that no service can be registered again while the old
    // ones are going away.
    cleanedUp = true;
    // Taken out first: a service's destructor may look another one up.
    const auto former = std::tuple(std::exchange(parent, {}), std::exchange(unnamed, {}), std::exchange(named, {}));
}

void GameComponents::CheckAlive() const {
    if (cleanedUp) throw Error::InvalidOperation("The registry has been cleaned up.");
}

void GameComponents::Report(const std::string& line) const {
    if (logger) logger->Write(LogKind::Log, "[GameComponents] " + line);
}

}  // namespace Norvane
