#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/transform.h"

namespace Engine {

class Component;
class Value;
struct Recipe;

enum class Inactive { Skip, Include };

/// A node of the scene: a name, geometry, ordered children and ordered components. The scene owns it; hold a `Ref`.
class SceneObject final : public Transform {
    struct Passkey {};

public:
    /// Last among the parent's children, or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});
    SceneObject(Passkey, std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    std::string ToString() const override { return name; }
    std::string tag;
    int layer = 0;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Creation, enable and disable hooks run inside this call, parents before children.
    void SetActive(bool active);

    Ref<SceneObject> Parent() const;
    /// Keeps the place in the world, or else the local values (of a rectangle: the anchored ones).
    void SetParent(const Ref<SceneObject>& newParent, bool keepWorldPlacement = true);
    /// Whether this is `ancestor` or lies below it.
    bool IsChildOf(const Ref<SceneObject>& ancestor) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<SceneObject> Child(int index) const;
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const { return {children.begin(), children.end()}; }
    /// The descendant at a path of names such as "Panel/Title".
    Ref<SceneObject> Find(std::string_view path) const;
    /// Later siblings are drawn over earlier ones.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    /// Adds a component that was made elsewhere, such as from a run-time type.
    void Attach(const std::shared_ptr<Component>& component);

    /// The first component that is a `T`, which may be an interface.
    template <class T>
    Ref<T> Get() const {
        return Peek<T>();
    }
    Ref<Component> Get(const Type& type) const;

    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }

    /// Searches this object, then its descendants depth first.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        if (T* own = Peek<T>()) return own;
        for (const auto& child : children) {
            if (!child->activeSelf && inactive == Inactive::Skip) continue;
            if (auto found = child->GetInChildren<T>(inactive)) return found;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        CollectBelow(found, inactive);
        return found;
    }

    /// Searches this object, then its ancestors.
    template <class T>
    Ref<T> GetInParent() const {
        for (const SceneObject* node = this; node; node = node->parent) {
            if (T* found = node->Peek<T>()) return found;
        }
        return {};
    }

    /// Calls the method of this name (see reflection.h) on every component that has one: of this object, or of all
    /// active objects from this one down.
    void SendMessage(std::string_view method, std::span<const Value> arguments);
    void SendMessage(std::string_view method);
    void BroadcastMessage(std::string_view method);

    /// Destroy it with everything below it: at the end of the frame, or at once.
    void Destroy();
    void DestroyImmediate();
    /// Lets the root above this object survive scene loads.
    void KeepAcrossScenes();
    /// Empty for an object that is kept across scenes.
    const std::string& SceneName() const;

    /// Views for the engine's own walks, during which nothing may be added or removed.
    std::span<const std::shared_ptr<SceneObject>> ChildView() const { return children; }
    std::span<const std::shared_ptr<Component>> ComponentView() const { return components; }

private:
    friend class Component;
    friend class TemplateBase;
    friend class World;

    template <class T>
    T* Peek() const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
        }
    }

    template <class T>
    void CollectBelow(std::vector<Ref<T>>& found, Inactive inactive) const {
        Collect(found);
        for (const auto& child : children) {
            if (child->activeSelf || inactive == Inactive::Include) child->CollectBelow(found, inactive);
        }
    }

    void InvalidateChildren() override;
    std::vector<std::shared_ptr<SceneObject>>& Siblings() const;
    void Detach(Component& component);
    /// Brings the inherited flag up to date from here down, then calls the hooks that are due.
    void RefreshActive();
    void SpreadActive(std::vector<Ref<Component>>& affected);
    void MarkDestroyed();
    void FinishDestruction();

    std::string name;
    std::string sceneName;  // of a root
    SceneObject* parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children;
    std::vector<std::shared_ptr<Component>> components;
    std::shared_ptr<Recipe> recipe;  // of the template that made it
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
};

}  // namespace Engine
