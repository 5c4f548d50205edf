/*
 * Places objects, searches and walks their hierarchy, and destroys parts of it. FindWhere is the
 * recursion behind the downward searches and the visits: a search ends at the first match, while a
 * visit passes a test that is never met and so goes on to the end. Removal by name has a recursion
 * of its own, which gathers the objects before the first is destroyed. The checked setters read
 * the present value and write when it differs enough.
 */
#include "framework/data/transform_extensions.h"

#include <algorithm>

#include "engine/base/text.h"
#include "framework/data/text_utils.h"

namespace Norvane {
namespace {

// Closer than these, a new value is taken as the same and not set.
constexpr float sameDistance = 1e-5f;         // units, or a scale's factor
constexpr float sameRotationDot = 0.999999f;  // of two rotations about 0.16 degrees apart

// Compares squares, which saves a root. The negated form makes a NaN count as a difference, so the
// write is not skipped.
bool Differs(Vec3 a, Vec3 b) { return !(glm::dot(a - b, a - b) < sameDistance * sameDistance); }
// Expects unit quaternions. A rotation and its negated quaternion turn an object alike, yet their
// dot product is -1, so such a value is written.
bool Differs(Quat a, Quat b) { return !(glm::dot(a, b) > sameRotationDot); }

// Changes its own copy of the vector; the axis is 0, 1 or 2 for x, y or z.
Vec3 With(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

int CompareNames(std::string_view a, std::string_view b, StringComparison comparison) {
    return TextUtils::Compare(a, b, comparison);
}

void DestroyEach(const std::vector<Ref<SceneObject>>& objects, void (SceneObject::*destroy)()) {
    for (const auto& object : objects) {
        // Tested just before its turn, since destroying an earlier object may have taken this one
        // along.
        if (object) ((*object).*destroy)();
    }
}

}  // namespace

namespace TransformExtension {

void SetPositionChecked(const Node& transform, Vec3 value) {
    if (Differs(transform->Position(), value)) transform->SetPosition(value);
}

void SetLocalPositionChecked(const Node& transform, Vec3 value) {
    if (Differs(transform->LocalPosition(), value)) transform->SetLocalPosition(value);
}

void SetLocalScaleChecked(const Node& transform, Vec3 value) {
    if (Differs(transform->LocalScale(), value)) transform->SetLocalScale(value);
}

void SetRotationChecked(const Node& transform, Quat value) {
    if (Differs(transform->Rotation(), value)) transform->SetRotation(value);
}

void SetLocalRotationChecked(const Node& transform, Quat value) {
    if (Differs(transform->LocalRotation(), value)) transform->SetLocalRotation(value);
}

// The setters for one axis read the whole vector, replace one part and write it back, even when
// the value is the same.
void SetPositionX(const Node& transform, float value) { transform->SetPosition(With(transform->Position(), 0, value)); }
void SetPositionY(const Node& transform, float value) { transform->SetPosition(With(transform->Position(), 1, value)); }
void SetPositionZ(const Node& transform, float value) { transform->SetPosition(With(transform->Position(), 2, value)); }

void SetLocalPositionX(const Node& transform, float value) {
    transform->SetLocalPosition(With(transform->LocalPosition(), 0, value));
}

void SetLocalPositionY(const Node& transform, float value) {
    transform->SetLocalPosition(With(transform->LocalPosition(), 1, value));
}

void SetLocalPositionZ(const Node& transform, float value) {
    transform->SetLocalPosition(With(transform->LocalPosition(), 2, value));
}

void SetParentWithoutLoosingLocalTransforms(const Node& transform, const Node& parent) {
    // Compares identities, so an empty parent matches an object that is already at the root, and
    // nothing is set.
    if (transform->Parent().Get() != parent.Get()) transform->SetParent(parent, false);
}

void ApplyTransformFrom(const Node& transform, const Node& source) {
    transform->SetLocalPosition(source->Position());
    transform->SetLocalRotation(source->LocalRotation());
    transform->SetLocalScale(source->LocalScale());
}

Ref<SceneObject> FindWhere(const Node& transform, const std::function<bool(const Ref<SceneObject>&)>& test) {
    if (test(transform)) return transform;
    // The object and its child count are read again on each round, because the test may have
    // destroyed the object or changed its children.
    for (int i = 0; transform && i < transform->ChildCount(); ++i) {
        if (auto found = FindWhere(transform->Child(i), test)) return found;
    }
    return {};
}

Ref<SceneObject> FindDown(const Node& transform, std::string_view name, StringComparison comparison) {
    return FindWhere(transform,
                     [&](const auto& object) { return CompareNames(object->Name(), name, comparison) == 0; });
}

Ref<SceneObject> FindUp(const Node& transform, std::string_view name, StringComparison comparison) {
    Ref<SceneObject> object = transform;
    while (object && CompareNames(object->Name(), name, comparison) != 0) object = object->Parent();
    // Empty when the climb passed the root without a match. The object itself is compared first.
    return object;
}

Ref<SceneObject> FindInHierarchyByName(const Node& transform, std::string_view name) {
    return FindDown(transform, name, StringComparison::Ordinal);
}

void VisitHirarchy(const Node& transform, const Visitor& visit) {
    FindWhere(transform, [&](const auto& object) {
        visit(object);
        return false;
    });
}

void VisitHierarchyByName(const Node& transform, const Visitor& visit, std::string_view name) {
    VisitHirarchy(transform, [&](const auto& object) {
        // A match does not end the walk, so objects of the same name below it are visited too.
        // Letter case counts.
        if (object->Name() == name) visit(object);
    });
}

void VisitChildsInNamesOrder(const Node& transform, const Visitor& visit, StringComparison comparison) {
    auto children = transform->Children();
    // Sorts a copied list, so the order in the hierarchy stays as it is. The sort is not stable:
    // children whose names compare equal may come in either order.
    std::ranges::sort(children,
                      [&](const auto& a, const auto& b) { return CompareNames(a->Name(), b->Name(), comparison) < 0; });
    for (const auto& child : children) {
        // An earlier visit may have destroyed this child.
        if (child) visit(child);
    }
}

void DestroyAllChilds(const Node& transform) { DestroyEach(transform->Children(), &SceneObject::Destroy); }

void DestroyAllChildsImmediate(const Node& transform) {
    DestroyEach(transform->Children(), &SceneObject::DestroyImmediate);
}

void RecurentUpdateListRoRemove(const Node& transform, std::vector<Ref<SceneObject>>& list, std::string_view text) {
    if (Contains(ToUpper(transform->Name()), ToUpper(text))) {
        // The branch ends here, because what lies below goes when this object is destroyed. With
        // "Row (Clone)" above "Icon (Clone)", just the row is listed. The list is added to, not
        // cleared.
        list.push_back(transform);
        return;
    }
    for (const auto& child : transform->Children()) RecurentUpdateListRoRemove(child, list, text);
}

void RecurentRemoveByName(const Node& transform, std::string_view text) {
    std::vector<Ref<SceneObject>> doomed;
    // Destroying starts after the walk, so the hierarchy does not change under the recursion.
    RecurentUpdateListRoRemove(transform, doomed, text);
    DestroyEach(doomed, &SceneObject::Destroy);
}

// Finds "(Clone)" as well, since both sides are raised to capitals. The starting object is tested
// too, and is destroyed with its whole branch if its own name matches.
void RecurentRemovePrefabClones(const Node& transform) { RecurentRemoveByName(transform, "(clone)"); }

}  // namespace TransformExtension

namespace RectTransformExtensions {

void SetAnchorPositionX(const Node& rect, float value) {
    // Both coordinates are set together, so the other one is read and handed back unchanged.
    rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
}

void SetAnchorPositionY(const Node& rect, float value) {
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
}

}  // namespace RectTransformExtensions
}  // namespace Norvane
