/*
 * Keeps the scene tree: lists that own the children and components, with a raw pointer back to the
 * parent. Each change of parent also has to bring the geometry link and the inherited active flag
 * into step. Flags are settled for a whole subtree before a component hears of it, so hooks see a
 * consistent tree. Destruction runs in stages and ends by handing the owners to the world, which
 * frees them when the frame finishes.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Takes an element out of the list that owns it.
template <class T>
std::shared_ptr<T> Extract(std::vector<std::shared_ptr<T>>& owners, const T* element) {
    // Compares addresses, so names play no part. The returned owner keeps the element alive after
    // its slot is gone, which matters when the caller is a method of that element. An element that
    // isn't listed gives null.
    const auto found = std::ranges::find(owners, element, &std::shared_ptr<T>::get);
    if (found == owners.end()) return nullptr;
    auto owner = std::move(*found);
    owners.erase(found);
    return owner;
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    const auto object = std::make_shared<SceneObject>(Passkey(), std::move(name));
    object->sceneName = World::Current().ActiveSceneName();
    object->parent = parent.Get();
    // `parent` must be set by now, because `Siblings` picks the list from it: the parent's
    // children or the world's roots.
    object->Siblings().push_back(object);
    if (!parent) return object;
    // Copying the flag is enough here: the new object has no components yet, so no hook is due.
    object->activeInHierarchy = parent->activeInHierarchy;
    // Comes before `Rehang`, while the anchor point isn't yet measured on the parent. Afterwards,
    // a 100 by 100 parent with its pivot at (0, 0) would leave an anchored position of (-50, -50).
    if (parent->IsRect()) object->MakeRect();
    object->Rehang(parent.Get(), false);
    return object;
}

void SceneObject::SetActive(bool active) {
    activeSelf = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    // These are references, not owners, since a hook may destroy components that are still to come
    // in the list.
    std::vector<Ref<Component>> affected;
    SpreadActive(affected);
    for (const auto& component : affected) {
        if (!component) continue;
        // The flag is read again for each component, because an earlier hook may have switched the
        // object back on.
        if (!component->Owner()->activeInHierarchy) component->StopAllRoutines();
        if (component) component->Reconcile();
    }
}

void SceneObject::SpreadActive(std::vector<Ref<Component>>& affected) {
    const bool active = activeSelf && !destroyed && (!parent || parent->activeInHierarchy);
    // An unchanged flag ends the descent: everything below was derived from the same value.
    // Switching off a child of an inactive parent therefore calls no hooks.
    if (active == activeInHierarchy) return;
    activeInHierarchy = active;
    Collect(affected);
    for (const auto& child : children) child->SpreadActive(affected);
}

Ref<SceneObject> SceneObject::Parent() const { return parent; }

void SceneObject::SetParent(const Ref<SceneObject>& newParent, bool keepWorldPlacement) {
    if (newParent.Get() == parent || destroyed) return;
    // `IsChildOf` counts the object itself, so this also refuses an object as its own parent.
    if (newParent && newParent->IsChildOf(this)) throw Error::InvalidOperation("An object can't lie below itself.");
    // Read through the old ancestors before the link changes, so an object that becomes a root
    // stays in the scene it came from.
    sceneName = SceneName();
    // Taken out while `parent` still names the old list. `self` is the owner until the new list
    // has it.
    auto self = Extract(Siblings(), this);
    parent = newParent.Get();
    Siblings().push_back(std::move(self));
    Rehang(parent, keepWorldPlacement);
    RefreshActive();
}

bool SceneObject::IsChildOf(const Ref<SceneObject>& ancestor) const {
    return this == ancestor.Get() || (parent && parent->IsChildOf(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount())
        throw Error::IndexOutOfRange(Format("'{0}' has no child {1}.", name, index));
    return children[static_cast<std::size_t>(index)];
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    // For "Panel/Title" the first name is "Panel" and the rest is searched below it. If one
    // "Panel" has no "Title", the next sibling of that name is tried. Inactive objects are found
    // too.
    const auto slash = path.find('/');
    for (const auto& child : children) {
        if (child->name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (auto found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

std::vector<std::shared_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent ? parent->children : World::Current().roots;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    auto self = Extract(siblings, this);
    // The limit is the size without this object: among three siblings, index 5 becomes 2, the last
    // place.
    if (self) siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    component->owner = this;
    components.push_back(component);
    // Without a live `Wiring` the component is reconciled inside this call, so its owner and its
    // place in the list are set first.
    if (!Wiring::Defer(*component)) component->Reconcile();
}

void SceneObject::Detach(Component& component) { World::Current().Bury(Extract(components, &component)); }

Ref<Component> SceneObject::Get(const Type& type) const {
    const auto found =
        std::ranges::find_if(components, [&](const auto& component) { return type.IsInstance(*component); });
    return found == components.end() ? nullptr : *found;
}

void SceneObject::SendMessage(std::string_view method) { SendMessage(method, {}); }

void SceneObject::SendMessage(std::string_view method, std::span<const Value> arguments) {
    for (const auto& component : GetAll<Component>()) {
        if (!component || !activeInHierarchy) continue;
        for (const Member* member : FindMembers(*component, MemberKind::Method, method)) {
            // Methods that want more arguments than were given are passed over. The first that
            // fits gets as many as it takes, and the `break` keeps it to one call per component.
            if (member->parameterTypes.size() > arguments.size()) continue;
            Guarded([&] { member->call(component.Get(), arguments.first(member->parameterTypes.size())); }, method);
            break;
        }
    }
}

void SceneObject::BroadcastMessage(std::string_view method) {
    SendMessage(method);
    for (const auto& child : Children()) {
        if (child && child->activeInHierarchy) child->BroadcastMessage(method);
    }
}

void SceneObject::Destroy() {
    // `destroyed` stays false until the queued call runs, so the object takes part in the rest of
    // the frame.
    if (!destroyed) World::Current().AtEndOfFrame(Bind(this, &SceneObject::DestroyImmediate));
}

void SceneObject::DestroyImmediate() {
    if (destroyed) return;
    // Marking comes first: it makes `RefreshActive` compute inactive for the whole subtree, and a
    // hook that tries to destroy or move a part of it again has no effect.
    MarkDestroyed();
    RefreshActive();
    for (const auto& component : GetAllInChildren<Component>(Inactive::Include)) {
        if (component) component->BeginDestruction();
    }
    // Needs `parent`, which `FinishDestruction` clears. The graveyard now owns this object and
    // keeps it valid for the next call.
    World::Current().Bury(Extract(Siblings(), this));
    FinishDestruction();
}

void SceneObject::MarkDestroyed() {
    destroyed = true;
    for (const auto& child : children) child->MarkDestroyed();
}

void SceneObject::FinishDestruction() {
    Expire();
    for (const auto& component : std::vector(components)) component->FinishDestruction();
    for (const auto& child : std::vector(children)) child->FinishDestruction();
    // Whoever still pins a piece of this subtree must find no pointer to the rest.
    for (auto& child : std::exchange(children, {})) World::Current().Bury(std::move(child));
    parent = nullptr;
    Rehang(nullptr, false);
}

void SceneObject::KeepAcrossScenes() {
    // Only a root's scene name counts. An empty one is what spares it when a single scene is
    // loaded.
    if (parent) return parent->KeepAcrossScenes();
    sceneName.clear();
}

const std::string& SceneObject::SceneName() const { return parent ? parent->SceneName() : sceneName; }

void SceneObject::InvalidateChildren() {
    for (const auto& child : children) child->Invalidate();
}

}  // namespace Engine
