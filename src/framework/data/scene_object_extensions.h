#pragma once

#include <span>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/template.h"
#include "framework/data/transform_extensions.h"
#include "framework/data/widget_interfaces.h"

/// Making, finding, copying and naming scene objects. Searches go parent first; where nothing else is said they
/// include the object itself and inactive objects.
namespace Norvane::SceneObjectExtensions {

/// An instance with the template's name, placed as by `ResetTransform`. Empty for an empty template.
Ref<SceneObject> InstantiateWithParent(const Template<>& prefab, const Node& parent);
/// Below a parent the instance is placed as the template is; at the root it stands at the origin, unscaled.
void ResetTransform(const Node& instance, const Template<>& prefab, const Node& parent);
/// A sibling: built anew if a template made the object, else copied with all that its components have described.
Ref<SceneObject> Clone(const Node& object);
Ref<SceneObject> NewChild(const Node& parent, std::string name = "New Object");
void SetParentWithoutChangingLocalTransformations(const Node& parent, const Node& child);
void SetActive(std::span<const Ref<SceneObject>> objects, bool active);

Ref<SceneObject> FindSceneObjectWithTagInChilds(const Node& object, std::string_view tag);
Ref<SceneObject> FindSceneObjectWithNameInChilds(const Node& object, std::string_view name);
std::vector<Ref<SceneObject>> FindAllSceneObjectsWithNameInChilds(const Node& object, std::string_view name);
void FindAllSceneObjectsWithNameInChilds(const Node& object, std::string_view name,
                                         std::vector<Ref<SceneObject>>& list);
/// Among the direct children.
Ref<SceneObject> GetChildByName(const Node& object, std::string_view name);

/// Root/Panel/Button; with a root, only the names below it.
std::string GetNamePath(const Node& object, const Node& root = nullptr);
/// Root/Panel/Button: Image
std::string GetNamePathWithComponentName(const Ref<Component>& component);
/// "Root" > "Panel" > "Button"
std::string GetNameWithPredecessors(const Node& object, char quote = '"');

/// The descendants of an object, parent first, without the object itself. Nothing is read until a walk begins, and
/// each walk reads the hierarchy afresh as it goes, so it sees what changed below an object before reaching it.
class Descendants {
public:
    using Filter = bool (*)(const SceneObject&);

    class Iterator {
    public:
        using value_type = Ref<SceneObject>;
        using difference_type = std::ptrdiff_t;
        using reference = const Ref<SceneObject>&;
        using pointer = const Ref<SceneObject>*;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;
        Iterator(const Ref<SceneObject>& root, Filter filter);

        reference operator*() const { return current; }
        pointer operator->() const { return &current; }
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return current == other.current && above.size() == other.above.size();
        }

    private:
        void Advance();

        /// The objects above the current one, each with the index of its next child to visit.
        std::vector<std::pair<Ref<SceneObject>, int>> above;
        Ref<SceneObject> current;
        Filter filter = nullptr;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = Ref<SceneObject>;

    explicit Descendants(Ref<SceneObject> root, Filter filter = nullptr) : root(std::move(root)), filter(filter) {}
    Iterator begin() const { return {root, filter}; }
    Iterator end() const { return {}; }

private:
    Ref<SceneObject> root;
    Filter filter;
};

/// With a `T`, only the descendants that have one; the walk goes on below those that have none.
Descendants Enumerate(const Node& object);
template <class T>
Descendants Enumerate(const Node& object) {
    return Descendants(object, [](const SceneObject& descendant) { return static_cast<bool>(descendant.Get<T>()); });
}

/// Adds one when there is none.
template <class T>
Ref<T> SafeComponent(const Node& object) {
    return TransformExtension::GetOrCreateComponent<T>(object);
}

template <class T>
Ref<T> GetComponentByInterface(const Node& object) {
    return object->Get<T>();
}

template <class T>
std::vector<Ref<T>> GetComponentsByInterface(const Node& object) {
    return object->GetAll<T>();
}

/// These two skip inactive descendants.
template <class T>
Ref<T> GetComponentOnSelfOrInChilds(const Node& object) {
    return object->GetInChildren<T>();
}

template <class T>
Ref<T> GetComponentByInterfaceInChildren(const Node& object) {
    return object->GetInChildren<T>();
}

template <class T>
std::vector<Ref<T>> GetComponentsOnSelfOrInChilds(const Node& object) {
    return object->GetAllInChildren<T>(Inactive::Include);
}

template <class T>
Ref<T> FindSceneObjectWithComponentInChilds(const Node& object) {
    return TransformExtension::FindInHierarchy<T>(object);
}

/// The first `T` of each object.
template <class T>
std::vector<Ref<T>> FindAllSceneObjectsWithComponentInChilds(const Node& object) {
    std::vector<Ref<T>> found;
    TransformExtension::VisitHirarchy(object, [&](const Ref<SceneObject>& each) {
        if (auto component = each->Get<T>()) found.push_back(component);
    });
    return found;
}

template <class T>
Ref<T> GetComponentAndWarnIfMissing(const Node& object, bool useLogError = false) {
    if (auto component = object->Get<T>()) return component;
    Log::Write(useLogError ? LogKind::Error : LogKind::Warning,
               "Requested component '{0}' is not available in game object {1}.", DottedName(typeid(T)),
               GetNameWithPredecessors(object, '\''));
    return {};
}

/// The first enabled one; the object may be missing.
Ref<ISprite> GetISprite(const Node& object);
/// Empty unless the object is a rectangle.
Ref<SceneObject> GetRectTransform(const Node& object);

/// Copies the properties and fields that the class itself has described, and returns the target. Empty when the two
/// are not of exactly the same class.
Ref<Component> GetCopyOf(const Ref<Component>& target, const Ref<Component>& source);
template <class T>
Ref<T> GetCopyOf(const Ref<Component>& target, const Ref<Component>& source) {
    return GetCopyOf(target, source).As<T>();
}

/// Adds a copy of the source, whose class must have described a constructor without parameters.
Ref<Component> AddComponent(const Node& object, const Ref<Component>& source);
template <class T>
Ref<T> AddComponent(const Node& object, const Ref<Component>& source) {
    return GetCopyOf<T>(object->Add<T>(), source);
}

/// Warns of every `Holder` component without a `sharedMesh`; true when there was one.
template <class Holder>
bool CheckForMissingMeshes(const Node& object) {
    bool anyMissing = false;
    for (const auto& holder : GetComponentsOnSelfOrInChilds<Holder>(object)) {
        if (holder->sharedMesh) continue;
        Log::Warning("Missing mesh in " + GetNameWithPredecessors(holder));
        anyMissing = true;
    }
    return anyMissing;
}

/// Notes every `sharedMaterial` of a `Renderer` component that has no `mainTexture`; true when one was new.
template <class Renderer, class Map>
bool CheckForMissingTextures(const Node& object, Map& reported) {
    const auto known = reported.size();
    for (const auto& renderer : GetComponentsOnSelfOrInChilds<Renderer>(object)) {
        const auto& material = renderer->sharedMaterial;
        if (material && !material->mainTexture) reported.emplace(material, true);
    }
    return reported.size() > known;
}

}  // namespace Norvane::SceneObjectExtensions
