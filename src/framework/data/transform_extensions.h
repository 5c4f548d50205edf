#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "framework/data/string_comparison.h"
#include "framework/norvane.h"

namespace Norvane {

/// As a parameter: a scene object, given itself or by one of its components.
struct Node : Ref<SceneObject> {
    template <std::convertible_to<Ref<SceneObject>> Handle>
    Node(const Handle& object) : Ref(object) {}

    template <std::convertible_to<Ref<Component>> Handle>
        requires(!std::is_null_pointer_v<Handle>)
    Node(const Handle& component) : Ref(component ? component->Owner() : nullptr) {}
};

/// Placing, searching and walking the hierarchy. Walks go parent first, and include inactive objects.
namespace TransformExtension {

using Visitor = std::function<void(const Ref<SceneObject>&)>;

/// These skip a write that would change next to nothing.
void SetPositionChecked(const Node& transform, Vec3 value);
void SetLocalPositionChecked(const Node& transform, Vec3 value);
void SetLocalScaleChecked(const Node& transform, Vec3 value);
void SetRotationChecked(const Node& transform, Quat value);
void SetLocalRotationChecked(const Node& transform, Quat value);

void SetPositionX(const Node& transform, float value);
void SetPositionY(const Node& transform, float value);
void SetPositionZ(const Node& transform, float value);
void SetLocalPositionX(const Node& transform, float value);
void SetLocalPositionY(const Node& transform, float value);
void SetLocalPositionZ(const Node& transform, float value);

void SetParentWithoutLoosingLocalTransforms(const Node& transform, const Node& parent);
/// Takes the source's world position as the local one, and its local rotation and scale.
void ApplyTransformFrom(const Node& transform, const Node& source);

/// The first of the object and its descendants that passes. The test may change or destroy any of them.
Ref<SceneObject> FindWhere(const Node& transform, const std::function<bool(const Ref<SceneObject>&)>& test);
Ref<SceneObject> FindDown(const Node& transform, std::string_view name, StringComparison comparison);
Ref<SceneObject> FindUp(const Node& transform, std::string_view name, StringComparison comparison);
Ref<SceneObject> FindInHierarchyByName(const Node& transform, std::string_view name);

template <class T>
Ref<T> FindComponentUp(const Node& transform) {
    return transform->GetInParent<T>();
}

template <class T>
Ref<T> FindInParents(const Node& transform) {
    return transform ? transform->GetInParent<T>() : nullptr;
}

template <class T>
Ref<T> FindInHierarchy(const Node& transform) {
    return transform->GetInChildren<T>(Inactive::Include);
}

template <class T>
Ref<T> GetOrCreateComponent(const Node& transform) {
    const auto existing = transform->Get<T>();
    return existing ? existing : transform->Add<T>();
}

/// Throws the missing-component error.
template <class T>
Ref<T> GetRequiredComponent(const Node& transform) {
    auto component = transform->Get<T>();
    if (!component) throw Error(ErrorKind::MissingComponent, DottedName(typeid(T)));
    return component;
}

void VisitHirarchy(const Node& transform, const Visitor& visit);
void VisitHierarchyByName(const Node& transform, const Visitor& visit, std::string_view name);
/// The direct children only.
void VisitChildsInNamesOrder(const Node& transform, const Visitor& visit, StringComparison comparison);

/// `visit` takes a `Ref<T>`.
template <class T, class F>
void VisitComponentInHierarchy(const Node& transform, F visit) {
    std::vector<Ref<T>> components;
    VisitHirarchy(transform, [&](const Ref<SceneObject>& object) {
        components.clear();
        for (const auto& component : object->ComponentView()) {
            if (T* match = dynamic_cast<T*>(component.get())) components.emplace_back(match);
        }
        for (const Ref<T>& component : components) {
            if (component) visit(component);
        }
    });
}

void DestroyAllChilds(const Node& transform);
void DestroyAllChildsImmediate(const Node& transform);

/// Lists the topmost objects, from this one down, whose name holds the text in any letter case.
void RecurentUpdateListRoRemove(const Node& transform, std::vector<Ref<SceneObject>>& list, std::string_view text);
/// Destroys those objects.
void RecurentRemoveByName(const Node& transform, std::string_view text);
void RecurentRemovePrefabClones(const Node& transform);

}  // namespace TransformExtension

namespace RectTransformExtensions {

void SetAnchorPositionX(const Node& rect, float value);
void SetAnchorPositionY(const Node& rect, float value);

}  // namespace RectTransformExtensions
}  // namespace Norvane
