#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/scene/component.h"

namespace Engine {

/// While one lives, new components wait for their creation hook, so that their references can be set first. The hooks
/// run when the outermost one ends, in the order in which the components were added.
class Wiring {
public:
    Wiring();
    Wiring(const Wiring&) = delete;
    Wiring& operator=(const Wiring&) = delete;
    ~Wiring();

private:
    friend class SceneObject;
    static bool Defer(Component& component);
};

/// How a template builds its objects.
struct Recipe {
    std::function<Ref<SceneObject>(const Ref<SceneObject>& parent)> build;
    Ref<SceneObject> prototype;
};

/// A template without regard to the component at its root.
class TemplateBase {
public:
    explicit operator bool() const { return recipe != nullptr; }
    /// Copies of one template are equal, and share an id.
    bool operator==(const TemplateBase&) const = default;
    std::uintptr_t Id() const { return reinterpret_cast<std::uintptr_t>(recipe.get()); }

protected:
    Ref<SceneObject> InstantiateObject(const Ref<SceneObject>& parent) const;
    Ref<SceneObject> PrototypeObject() const;
    static std::shared_ptr<Recipe> RecipeOf(const SceneObject& instance) { return instance.recipe; }

    std::shared_ptr<Recipe> recipe;
};

/// Something that can be made many times: a function that builds one object below a parent and returns it, or the
/// component `T` on it.
template <class T = SceneObject>
class Template : public TemplateBase {
public:
    Template() = default;
    Template(std::nullptr_t) {}

    template <std::invocable<const Ref<SceneObject>&> F>
    Template(F build) {
        recipe = std::make_shared<Recipe>();
        recipe->build = [build](const Ref<SceneObject>& parent) -> Ref<SceneObject> {
            auto root = build(parent);
            if constexpr (std::convertible_to<decltype(root), Ref<SceneObject>>) {
                return root;
            } else {
                return root ? root->Owner() : nullptr;
            }
        };
    }

    /// The same template, seen by another component of its root.
    template <class U>
    Template(const Template<U>& other) : TemplateBase(other) {}

    /// The template that made an object; empty when none did.
    static Template Of(const SceneObject& instance) {
        Template made;
        made.recipe = RecipeOf(instance);
        return made;
    }

    /// The instance's name gains "(Clone)". An empty template throws the null-reference error.
    Ref<T> Instantiate(const Ref<SceneObject>& parent = {}) const { return Root(InstantiateObject(parent)); }
    /// One hidden instance whose hooks never run, to read the template's name, size and other values from.
    Ref<T> Prototype() const { return Root(PrototypeObject()); }

private:
    static Ref<T> Root(const Ref<SceneObject>& object) {
        if constexpr (std::same_as<T, SceneObject>) {
            return object;
        } else {
            return object ? object->template Get<T>() : nullptr;
        }
    }
};

}  // namespace Engine
