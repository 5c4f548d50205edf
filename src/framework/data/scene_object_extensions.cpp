#include "framework/data/scene_object_extensions.h"

#include <algorithm>

#include "framework/data/reflection_utils.h"

namespace Norvane::SceneObjectExtensions {
namespace {

void CopyPlacement(SceneObject& target, const SceneObject& source) {
    target.SetLocalScale(source.LocalScale());
    target.SetLocalRotation(source.LocalRotation());
    target.SetLocalPosition(source.LocalPosition());
    if (!source.IsRect()) return;
    // A rectangle's local position depends on its parent's size, so its anchored values are what counts.
    target.SetAnchors(source.AnchorMin(), source.AnchorMax());
    target.SetPivot(source.Pivot());
    target.SetSizeDelta(source.SizeDelta());
    target.SetAnchoredPosition(source.AnchoredPosition());
}

Ref<SceneObject> CopyTree(const SceneObject& source, const Ref<SceneObject>& parent) {
    auto copy = SceneObject::Create(source.Name(), parent);
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->SetActive(source.IsActiveSelf());
    CopyPlacement(*copy, source);
    for (const auto& component : source.GetAll<Component>()) {
        AddComponent(copy, component)->SetEnabled(component->IsEnabled());
    }
    for (const auto& child : source.Children()) CopyTree(*child, copy);
    return copy;
}

std::vector<std::string> NamesBelow(const Ref<SceneObject>& root, Ref<SceneObject> object) {
    std::vector<std::string> names;
    for (; object && object != root; object = object->Parent()) names.push_back(object->Name());
    std::ranges::reverse(names);
    return names;
}

void CopyMember(const Member& member, Object& target, Object& source) {
    if (member.set && *member.declaringType == source.GetType()) member.set(target, member.call(&source, {}));
}

}  // namespace

Ref<SceneObject> InstantiateWithParent(const Template<>& prefab, const Node& parent) {
    if (!prefab) return {};
    const Wiring wiring;
    auto instance = prefab.Instantiate(parent);
    ResetTransform(instance, prefab, parent);
    return instance;
}

void ResetTransform(const Node& instance, const Template<>& prefab, const Node& parent) {
    if (!prefab) return;
    const auto prototype = prefab.Prototype();
    TransformExtension::SetParentWithoutLoosingLocalTransforms(instance, parent);
    if (parent) {
        CopyPlacement(*instance, *prototype);
    } else {
        instance->SetLocalScale(Vec3(1));
        instance->SetLocalPosition(Vec3());
        instance->SetLocalRotation(Quat());
    }
    instance->SetName(prototype->Name());
}

Ref<SceneObject> Clone(const Node& object) {
    const Wiring wiring;
    const auto origin = Template<>::Of(*object);
    auto copy = origin ? origin.Instantiate(object->Parent()) : CopyTree(*object, object->Parent());
    CopyPlacement(*copy, *object);
    copy->SetName(object->Name() + "(Clone)");
    return copy;
}

Ref<SceneObject> NewChild(const Node& parent, std::string name) { return SceneObject::Create(std::move(name), parent); }

void SetParentWithoutChangingLocalTransformations(const Node& parent, const Node& child) {
    const Vec3 position = child->LocalPosition();
    const Vec3 scale = child->LocalScale();
    const Quat rotation = child->LocalRotation();
    child->SetParent(parent, false);
    child->SetLocalPosition(position);
    child->SetLocalScale(scale);
    child->SetLocalRotation(rotation);
}

void SetActive(std::span<const Ref<SceneObject>> objects, bool active) {
    // A copy, since the hooks that this sets off may change the caller's list.
    for (const auto& object : std::vector(objects.begin(), objects.end())) {
        if (object) object->SetActive(active);
    }
}

Ref<SceneObject> FindSceneObjectWithTagInChilds(const Node& object, std::string_view tag) {
    return TransformExtension::FindWhere(object, [&](const auto& each) { return each->tag == tag; });
}

Ref<SceneObject> FindSceneObjectWithNameInChilds(const Node& object, std::string_view name) {
    return TransformExtension::FindInHierarchyByName(object, name);
}

std::vector<Ref<SceneObject>> FindAllSceneObjectsWithNameInChilds(const Node& object, std::string_view name) {
    std::vector<Ref<SceneObject>> found;
    FindAllSceneObjectsWithNameInChilds(object, name, found);
    return found;
}

void FindAllSceneObjectsWithNameInChilds(const Node& object, std::string_view name,
                                         std::vector<Ref<SceneObject>>& list) {
    TransformExtension::VisitHierarchyByName(
        object, [&](const auto& each) { list.push_back(each); }, name);
}

Ref<SceneObject> GetChildByName(const Node& object, std::string_view name) {
    const auto children = object->ChildView();
    const auto found = std::ranges::find(children, name, &SceneObject::Name);
    return found == children.end() ? nullptr : *found;
}

std::string GetNamePath(const Node& object, const Node& root) { return Join(NamesBelow(root, object), "/"); }

std::string GetNamePathWithComponentName(const Ref<Component>& component) {
    return GetNamePath(component) + ": " + component->GetType().Name();
}

std::string GetNameWithPredecessors(const Node& object, char quote) {
    return quote + Join(NamesBelow({}, object), Format("{0} > {0}", quote)) + quote;
}

Descendants::Iterator::Iterator(const Ref<SceneObject>& root, Filter filter) : filter(filter) {
    if (!root) return;
    above.emplace_back(root, 0);
    ++*this;
}

Descendants::Iterator& Descendants::Iterator::operator++() {
    do {
        Advance();
    } while (current && filter && !filter(*current));
    return *this;
}

void Descendants::Iterator::Advance() {
    if (current && current->ChildCount() > 0) {
        above.emplace_back(current, 1);
        current = current->Child(0);
        return;
    }
    current = nullptr;
    // Back up to the nearest object above that still has a child to visit; one destroyed meanwhile has none.
    while (!above.empty()) {
        auto& [parent, next] = above.back();
        if (parent && next < parent->ChildCount()) {
            current = parent->Child(next++);
            return;
        }
        above.pop_back();
    }
}

Descendants Enumerate(const Node& object) { return Descendants(object); }

Ref<ISprite> GetISprite(const Node& object) {
    if (!object) return {};
    for (const auto& sprite : object->GetAll<ISprite>()) {
        if (sprite.As<Component>()->IsEnabled()) return sprite;
    }
    return {};
}

Ref<SceneObject> GetRectTransform(const Node& object) { return object->IsRect() ? object : nullptr; }

Ref<Component> GetCopyOf(const Ref<Component>& target, const Ref<Component>& source) {
    if (target->GetType() != source->GetType()) return {};
    for (const Member* property : FindMembers(*source, MemberKind::Property)) {
        try {
            CopyMember(*property, *target, *source);
        } catch (const std::exception&) {
            // A property may refuse in the state that its component is in; the others are still worth copying.
        }
    }
    for (const Member* field : FindMembers(*source, MemberKind::Field)) CopyMember(*field, *target, *source);
    return target;
}

Ref<Component> AddComponent(const Node& object, const Ref<Component>& source) {
    const auto component = ReflectionUtils::Construct(source->GetType(), {}, {}).As<std::shared_ptr<Component>>();
    object->Attach(component);
    return GetCopyOf(component, source);
}

}  // namespace Norvane::SceneObjectExtensions
