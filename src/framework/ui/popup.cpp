#include "framework/ui/popup.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "framework/core/pools/scene_object_pool.h"
#include "framework/data/transform_extensions.h"
#include "framework/ui/popup_manager.h"
#include "framework/ui/popup_tween_provider.h"

namespace Norvane {
namespace {

Value Construct(const Type& type) {
    for (const Member* constructor : FindMembers(type, MemberKind::Constructor)) {
        if (constructor->parameterTypes.empty()) return constructor->call(nullptr, {});
    }
    return {};
}

}  // namespace

void Popup::Show(const Ref<PopupManager>& manager, const Ref<Popup>& parentPopup) {
    if (popupManager) return;
    popupManager = manager;
    AdjustDepth();
    manager->ShowPopup(this, parentPopup);
}

void Popup::Close() {
    ignoreInput = true;
    if (const auto manager = std::exchange(popupManager, nullptr)) manager->ClosePopup(this);
}

Ref<Popup> Popup::ParentPopup() const { return popupManager ? popupManager->GetParentPopup(this) : nullptr; }

std::vector<Ref<Popup>> Popup::GetChildPopups() const {
    return popupManager ? popupManager->GetChildPopups(this) : std::vector<Ref<Popup>>();
}

std::shared_ptr<IPopupTweenProvider> Popup::CustomTweenProvider() {
    if (customTweenProviderClassName.empty()) return customTweenProvider;
    const Type* type = Type::Find(customTweenProviderClassName);
    if (!type) {
        Log::Error("Invalid custom tween provider class name - type doesn't exists.");
        return customTweenProvider;
    }
    customTweenProvider = Construct(*type).TryAs<std::shared_ptr<IPopupTweenProvider>>().value_or(nullptr);
    if (!customTweenProvider) {
        Log::Error(
            "Invalid custom tween provider class name - type exists but doesn't implements IPopupTweenProvider.");
    }
    return customTweenProvider;
}

void Popup::OnQueued() {
    ignoreInput = true;
    ChangeState(PopupState::Queued);
    onQueued(*this);
}

void Popup::OnPrepareToShow() {
    ignoreInput = true;
    ChangeState(PopupState::Showing);
    onPrepareToShow(*this);
}

void Popup::OnShowed() {
    ignoreInput = false;
    ChangeState(PopupState::Showed);
    onShowed(*this);
}

void Popup::OnPrepareToHide() {
    ignoreInput = true;
    ChangeState(PopupState::Hideing);
    onPrepareToHide(*this);
}

void Popup::OnHiden() {
    ChangeState(PopupState::Queued);
    onHiden(*this);
}

void Popup::OnPrepareToClose() { onPrepareToClose(*this); }

void Popup::OnClosed() {
    popupManager = nullptr;
    ResetDepth();
    ChangeState(PopupState::Closed);
    onClosed(*this);
}

void Popup::OnDestroy() {
    for (auto* listeners : {&onQueued, &onShowed, &onHiden, &onClosed}) listeners->Clear();
}

void Popup::RemoveSelf() {
    OnClosed();
    if (!Owner()) return;
    if (const auto element = Owner()->Get<PoolElement>()) return element->ReturnToPool();
    Owner()->Destroy();
}

void Popup::AdjustDepth() {
    if (!popupManager) return;
    TransformExtension::VisitComponentInHierarchy<IPanel>(Owner(), [this](const Ref<IPanel>& panel) {
        const int ownDepth = adjustedPanelDepths.try_emplace(panel, panel->Depth()).first->second;
        panel->SetDepth(ownDepth + popupManager->PopupBaseDepth());
    });
}

void Popup::ResetDepth() {
    for (const auto& [panel, depth] : std::exchange(adjustedPanelDepths, {})) {
        if (panel) panel->SetDepth(depth);
    }
}

void Popup::ChangeStateDebug(PopupState newState) const {
    if (newState == popupState) throw Error::InvalidOperation("This same state is set more than once.");
}

void Popup::CheckCurrentState(PopupState nextState, std::initializer_list<PopupState> validStates) const {
    if (std::ranges::count(validStates, popupState) > 0) return;
    throw Error::InvalidOperation(
        Format("Can't change state to '{0}' from current '{1}'", EnumName(nextState), EnumName(popupState)));
}

}  // namespace Norvane
