#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/game_components.h"
#include "framework/ui/popup.h"

namespace Norvane {

class IPopupShadowTweenProvider;

/// Keeps the open popups in a tree, by priority and then arrival, and shows one of them at a time over a shared
/// shadow. One move runs at a time: whatever happens meanwhile only edits the tree. While it holds any popup it takes
/// the back key, above every screen, and hands it to the popup on the screen once that rests there.
class PopupManager final : public Component, public IUseLogger {
public:
    /// The first two are required.
    Ref<SceneObject> popupsLayer;
    std::shared_ptr<IPopupTweenProvider> popupTweenProvider;
    Ref<SceneObject> popupShadow;
    std::shared_ptr<IPopupShadowTweenProvider> popupShadowTweenProvider;

    /// Sound ids played as a popup moves in and as it moves out; empty for none.
    std::string moveInSound;
    std::string moveOutSound;

    /// At the end of a show or close that changed the tree.
    CallbackList<> onPopupsListChange;
    /// Each time the first popup opens or the last one is gone: between two popups it stays quiet.
    CallbackList<> onAnyOpenChange;

    /// Runs by itself on the first frame. Popups that were shown before it appear now.
    void Initialize();
    /// Without a logger the manager writes nothing.
    void SetLogger(Ref<ILogger> value) override { logger = std::move(value); }

    /// What `Popup::Show` and `Popup::Close` call. Closing takes the descendants along, unless they detach.
    void ShowPopup(const Ref<Popup>& popup, const Ref<Popup>& parentPopup = {});
    void ClosePopup(const Ref<Popup>& popup);
    /// `instantly` is for the shadow; the popup on the screen still moves out.
    void CloseAllPopups(bool instantly = false);

    /// The popup that is on the screen, or moving in or out.
    Ref<Popup> CurrentPopup() const;
    bool AnyPopupIsShowed() const { return current != nullptr; }
    /// Whether a popup is on the screen or waiting its turn, counting one still moving out.
    bool AnyPopupIsOpen() const { return !roots.empty() && !isBeingDestroyed; }
    int PopupBaseDepth() const { return baseDepth; }

    Ref<Popup> GetParentPopup(const Ref<const Popup>& childPopup) const;
    /// These leave out the popups that are closing. Parents come before their children.
    std::vector<Ref<Popup>> GetChildPopups(const Ref<const Popup>& popup) const;
    std::vector<Ref<Popup>> GetAllOpenedPopups() const;

private:
    struct PopupNode;
    /// Shared, because a popup's hook may take its node out of the tree while the manager still works on it.
    using NodePtr = std::shared_ptr<PopupNode>;
    using Nodes = std::vector<NodePtr>;

    void OnFirstFrame() override { Initialize(); }
    void Update() override;
    void OnDestroy() override;

    Nodes AllNodes() const;
    NodePtr FindPopupNode(const Ref<const Popup>& popup) const;
    bool IsRelatedWithCurrent(const NodePtr& node) const;
    Nodes& ChildrenOf(const NodePtr& parent);
    void Insert(const NodePtr& node, const NodePtr& parent, const NodePtr& before);
    void TakeOut(const NodePtr& node);
    static NodePtr Pretender(const Nodes& nodes);

    void UpdatePopupsQueue(bool instantly = false);
    void MoveNext(bool instantly);
    /// Takes the back key while the tree holds a popup, and lets it go when the tree is empty.
    void HoldBackKey();
    bool OnBackKey();
    void UpdateShadow(bool visible, bool instantly);
    void MoveIn(const NodePtr& node);
    void MoveOut(bool instantly);
    static void PlaySound(const std::string& id);
    std::shared_ptr<IPopupTweenProvider> BeginMove(PopupNode& node);
    void FinishMove();
    static void Advance(PopupNode& node, PopupState from);
    static void CallHook(const Ref<Popup>& popup, void (Popup::*hook)());

    void MarkToClose(const NodePtr& node, bool closeAll);
    void Detach(const NodePtr& node);
    void RemoveMarked();
    void Remove(const NodePtr& node);
    void Settle(bool instantly);
    void ReportListChange();
    void Report(LogKind kind, const std::string& message) const;

    enum class Move { None, In, Out };

    Nodes roots;
    NodePtr current;
    Move move = Move::None;
    bool hideShadowInstantly = false;  // after the running move
    Ref<ILogger> logger;
    int baseDepth = 0;
    bool isInitialized = false;
    bool isBeingDestroyed = false;
    bool listWasChanged = false;
    bool anyWasOpen = false;  // as last told by `onAnyOpenChange`
};

}  // namespace Norvane
