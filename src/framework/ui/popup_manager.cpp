/*
 * Showing and closing a popup both edit the node tree, then UpdatePopupsQueue lets MoveNext
 * compare the node that ought to be shown with current. When they differ, current moves out first,
 * and FinishMove, which the tween provider calls at the end, goes round again to move the next one
 * in. Closing has two stages: MarkToClose flags nodes, and RemoveMarked takes them out once
 * current no longer depends on them. No move starts before Initialize has run. Popup hooks can
 * call back into the manager, so the loops that run them walk copies of the lists.
 */
#include "framework/ui/popup_manager.h"

#include <algorithm>

#include "engine/base/trace.h"
#include "framework/core/back_key_router.h"
#include "framework/ui/popup_shadow_tween_provider.h"
#include "framework/ui/popup_tween_provider.h"
#include "framework/ui/sound/sound_manager.h"

namespace Norvane {

// ShowPopup fills the first four members by position, so their order matters.
struct PopupManager::PopupNode {
    Ref<Popup> popup;
    // Both are kept here because the popup may be destroyed behind the manager's back.
    std::string popupName;
    PopupPriority priority;
    /// What the provider moves.
    Ref<SceneObject> container;

    PopupState state = PopupState::Queued;
    // Once set it stays set. The node may remain in the tree after that, until current is neither
    // it nor one of its descendants.
    bool shoulbBeClosed = false;
    std::shared_ptr<IPopupTweenProvider> activeTweener;
    // Weak, because the parent already owns this node through childs and two owning links would
    // keep both alive for good.
    std::weak_ptr<PopupNode> parent;
    Nodes childs;

    bool IsOpen() const { return popup && !shoulbBeClosed; }

    // Empties activeTweener before cancelling, so a completion that still arrives finds no tweener
    // in FinishMove and is ignored.
    void CancelTween() {
        if (const auto tweener = std::exchange(activeTweener, nullptr); tweener && container)
            tweener->Cancel(container);
    }

    // Depth first: with roots A and B, and C under A, the result is A, C, B.
    static void Flatten(const Nodes& nodes, Nodes& all) {
        for (const NodePtr& node : nodes) {
            all.push_back(node);
            Flatten(node->childs, all);
        }
    }

    static std::vector<Ref<Popup>> OpenPopupsOf(const Nodes& nodes) {
        std::vector<Ref<Popup>> popups;
        for (const NodePtr& node : nodes) {
            if (node->IsOpen()) popups.push_back(node->popup);
        }
        return popups;
    }
};

void PopupManager::Initialize() {
    if (isInitialized) return;
    if (!popupsLayer) throw Error::NullReference("popupsLayer");
    if (!popupShadow) Report(LogKind::Warning, "PopupShadow is null.");
    if (!popupTweenProvider) throw Error::NullReference("popupTweenProvider");
    if (popupShadow && !popupShadowTweenProvider) Report(LogKind::Warning, "PopupShadowTweenProvider is null.");
    // Set after the checks that throw, so a failed call can be repeated once the fields are filled
    // in.
    isInitialized = true;

    if (const auto panel = popupsLayer->Get<IPanel>()) {
        baseDepth = panel->Depth();
    } else {
        Report(LogKind::Warning,
               "PopupsLayer doesn't contains component implementing IPanel interface - can't get base depth which is "
               "used to adjust popups depth");
    }
    // Popups shown earlier got containers under whatever popupsLayer was at that time, so they are
    // put under the present one.
    for (const NodePtr& node : AllNodes()) {
        if (node->container) node->container->SetParent(popupsLayer, false);
    }
    // Both providers must be ready before the queue update below, which can start the first move
    // at once.
    popupTweenProvider->Initialize();
    if (popupShadow && popupShadowTweenProvider) popupShadowTweenProvider->Initialize(popupShadow);
    UpdatePopupsQueue();
}

void PopupManager::ShowPopup(const Ref<Popup>& popup, const Ref<Popup>& parentPopup) {
    if (!popup) throw Error::NullArgument("popup");
    const std::string name = popup->Owner()->Name();
    // A popup that was told to close but is still moving out is in the tree too, so it is also
    // refused here.
    if (FindPopupNode(popup)) {
        return Report(LogKind::Error, Format("Popup '{0}' is opened. Can't open it second time.", name));
    }
    const NodePtr parent = parentPopup ? FindPopupNode(parentPopup) : nullptr;
    if (parentPopup && !parent) {
        Report(LogKind::Error,
               Format("Can't open popup '{0}' as child of popup '{1}' as parent. Selected parent popup is not opened.",
                      name, parentPopup->Owner()->Name()));
        // The refused popup is told to remove itself, unlike the duplicate above, which is left as
        // it is because it is in use.
        return popup->RemoveSelf();
    }
    Report(LogKind::Log, Format("Show popup '{0}'.", name));

    const auto container = SceneObject::Create("container", popupsLayer);
    // The popup below is activated inside an inactive container, so it stays unseen in the queue
    // until a provider's MoveIn activates the container.
    container->SetActive(false);
    container->layer = Owner()->layer;
    Insert(std::make_shared<PopupNode>(PopupNode{popup, name, popup->Priority(), container}), parent, nullptr);
    popup->Owner()->SetParent(container, false);
    popup->Owner()->SetActive(true);
    popup->Setup(container->layer);
    // The node is already in the tree here, so a hook that closes its own popup finds it.
    CallHook(popup, &Popup::OnQueued);

    UpdatePopupsQueue();
    ReportListChange();
}

void PopupManager::ClosePopup(const Ref<Popup>& popup) {
    const NodePtr node = FindPopupNode(popup);
    if (!node) {
        return Report(LogKind::Warning,
                      Format("Can't close popup '{0}'. Popup was not opened.", popup ? popup->Owner()->Name() : ""));
    }
    Report(LogKind::Log, Format("Close popup '{0}'.", node->popupName));
    MarkToClose(node, false);
    Settle(false);
}

void PopupManager::CloseAllPopups(bool instantly) {
    // Iterates over a copy, as the hooks run by MarkToClose may change roots. Passing true
    // overrides a child's wish to detach.
    for (const NodePtr& root : Nodes(roots)) MarkToClose(root, true);
    Settle(instantly);
}

// RemoveMarked runs here although MoveNext calls it as well: MoveNext returns early during a move,
// and closed popups that were only waiting should not have to wait for its end.
void PopupManager::Settle(bool instantly) {
    RemoveMarked();
    UpdatePopupsQueue(instantly);
    ReportListChange();
}

Ref<Popup> PopupManager::CurrentPopup() const { return current ? current->popup : nullptr; }

Ref<Popup> PopupManager::GetParentPopup(const Ref<const Popup>& childPopup) const {
    if (!childPopup) throw Error::NullArgument("childPopup");
    const NodePtr node = FindPopupNode(childPopup);
    const NodePtr parent = node ? node->parent.lock() : nullptr;
    return parent ? parent->popup : nullptr;
}

std::vector<Ref<Popup>> PopupManager::GetChildPopups(const Ref<const Popup>& popup) const {
    if (!popup) throw Error::NullArgument("popup");
    const NodePtr node = FindPopupNode(popup);
    return PopupNode::OpenPopupsOf(node ? node->childs : Nodes());
}

std::vector<Ref<Popup>> PopupManager::GetAllOpenedPopups() const { return PopupNode::OpenPopupsOf(AllNodes()); }

void PopupManager::Update() {
    // A provider never reports the end of a move whose container is gone.
    if (move != Move::None && !current->container) FinishMove();
    // FinishMove may just have cleared current, hence the new null test. A node already marked is
    // skipped, so the error is written once.
    if (!current || current->popup || current->shoulbBeClosed) return;
    Report(LogKind::Error, Format("Popup named '{0}' was destroyed but not closed. Please use Close method in Popup "
                                  "class instead SceneObject.Destroy().",
                                  current->popupName));
    // The copied pointer keeps the node alive and the reference steady if a hook leads to current
    // being changed.
    MarkToClose(NodePtr(current), false);
    UpdatePopupsQueue();
}

void PopupManager::OnDestroy() {
    // Must come first: it makes MoveNext refuse new moves, HoldBackKey let go of the key and
    // AnyPopupIsOpen answer false during the closing below.
    isBeingDestroyed = true;
    BackKeyRouter::Instance().Release(Bind(this, &PopupManager::OnBackKey));
    if (current) current->CancelTween();
    CloseAllPopups(true);
    // What was on the screen has no time left to move out.
    for (const NodePtr& node : AllNodes()) {
        if (node->container) node->container->Destroy();
    }
    // Goes before the cleanup, after which the shadow provider may no longer hold the shadow.
    if (isInitialized) UpdateShadow(false, true);
    if (const auto provider = std::exchange(popupTweenProvider, nullptr)) provider->Cleanup();
    if (const auto provider = std::exchange(popupShadowTweenProvider, nullptr)) provider->Cleanup();
}

PopupManager::Nodes PopupManager::AllNodes() const {
    Nodes all;
    PopupNode::Flatten(roots, all);
    return all;
}

PopupManager::NodePtr PopupManager::FindPopupNode(const Ref<const Popup>& popup) const {
    for (const NodePtr& node : AllNodes()) {
        if (node->popup == popup) return node;
    }
    return nullptr;
}

// True for current itself and its ancestors. With A over B over C and B current, it holds for A
// and B but not for C. Ancestors count because they own current's branch, and removing one would
// remove current in the middle of its move.
bool PopupManager::IsRelatedWithCurrent(const NodePtr& node) const {
    for (NodePtr relative = current; relative; relative = relative->parent.lock()) {
        if (relative == node) return true;
    }
    return false;
}

PopupManager::Nodes& PopupManager::ChildrenOf(const NodePtr& parent) { return parent ? parent->childs : roots; }

// A null `before` is not found among the siblings, so the node goes to the end.
void PopupManager::Insert(const NodePtr& node, const NodePtr& parent, const NodePtr& before) {
    Nodes& siblings = ChildrenOf(parent);
    node->parent = parent;
    siblings.insert(std::ranges::find(siblings, before), node);
    for (const NodePtr& sibling : siblings) {
        // Priorities are read afresh, as a popup's answer may have changed since it was queued. A
        // destroyed popup keeps its last known one.
        if (sibling->popup) sibling->priority = sibling->popup->Priority();
    }
    // Smaller values come first. Stability keeps arrival order among equals: adding c with 1 to a
    // with 1 and b with 2 gives a, c, b.
    std::ranges::stable_sort(siblings, {}, &PopupNode::priority);
    listWasChanged = true;
}

// Pass a pointer from a copied list, not an element of the live one: erasing shifts the elements,
// and the value being compared would change along the way.
void PopupManager::TakeOut(const NodePtr& node) {
    std::erase(ChildrenOf(node->parent.lock()), node);
    node->parent.reset();
    listWasChanged = true;
}

// Picks the first sibling that is not closing, then goes down into its children as far as it can,
// so a child is shown in preference to its parent. With A closing, B open and C under B, the
// answer is C; once C is marked, it is B again.
PopupManager::NodePtr PopupManager::Pretender(const Nodes& nodes) {
    const auto first = std::ranges::find(nodes, false, &PopupNode::shoulbBeClosed);
    if (first == nodes.end()) return nullptr;
    const NodePtr child = Pretender((*first)->childs);
    return child ? child : *first;
}

void PopupManager::UpdatePopupsQueue(bool instantly) {
    MoveNext(instantly);
    HoldBackKey();
    // The stored value is updated before the listeners run, so a queue update made by one of them
    // does not announce the same change twice.
    if (std::exchange(anyWasOpen, AnyPopupIsOpen()) != AnyPopupIsOpen()) onAnyOpenChange();
}

void PopupManager::HoldBackKey() {
    const BackKeyRouter::Taker taker = Bind(this, &PopupManager::OnBackKey);
    auto& router = BackKeyRouter::Instance();
    if (!roots.empty() && !isBeingDestroyed) return router.Take(BackKeyRouter::dialogsLayer, taker);
    router.Release(taker);
}

bool PopupManager::OnBackKey() {
    // The popup moving in answers once it rests; one moving out, or the shadow between two, takes the key all the
    // same, since the dialogs still cover the screen.
    if (current && current->popup && current->state == PopupState::Showing) return false;
    if (current && current->popup && current->state == PopupState::Showed) {
        CallHook(current->popup, &Popup::OnEscapeButton);
    } else {
        // Reached, for example, from the start of MoveOut until the next popup starts to move in,
        // or when the current popup was destroyed.
        Trace::Mark("back", "ignored");
    }
    return true;
}

void PopupManager::MoveNext(bool instantly) {
    const auto isBusy = [this] { return !isInitialized || isBeingDestroyed || move != Move::None; };
    if (isBusy()) return;
    // Popups destroyed while waiting are marked here, so Pretender does not choose them.
    for (const NodePtr& node : AllNodes()) {
        if (!node->popup) MarkToClose(node, false);
    }
    RemoveMarked();
    // Asked again because hooks run by the two steps above may have shown or closed popups and so
    // started a move already.
    if (isBusy()) return;

    const NodePtr pretender = Pretender(roots);
    // Depends on whether anything is to be shown next, not on current: the shadow stays during a
    // change from one popup to another and starts to leave together with the last one.
    UpdateShadow(pretender != nullptr, instantly);
    if (pretender == current) return;
    // The pretender is not remembered. FinishMove looks for it again, so a popup queued during the
    // move out can still take its place.
    if (current) return MoveOut(instantly);
    MoveIn(pretender);
}

void PopupManager::UpdateShadow(bool visible, bool instantly) {
    if (!popupShadow || !popupShadowTweenProvider) return;
    if (visible) return popupShadowTweenProvider->Show(nullptr);
    if (instantly) return popupShadowTweenProvider->HideInstantly();
    popupShadowTweenProvider->Hide(nullptr);
}

void PopupManager::MoveIn(const NodePtr& node) {
    // move and current are set before the hooks below, so a show or close made inside them edits
    // the tree without starting a second move.
    move = Move::In;
    hideShadowInstantly = false;
    current = node;
    // Advance acts only on a matching state, so a node left in Hideing first completes its old
    // round and then starts a new one from Queued.
    Advance(*node, PopupState::Hideing);
    Advance(*node, PopupState::Queued);
    PlaySound(moveInSound);
    if (const auto tweener = BeginMove(*node)) tweener->MoveIn(node->container, Bind(this, &PopupManager::FinishMove));
}

void PopupManager::MoveOut(bool instantly) {
    move = Move::Out;
    hideShadowInstantly = instantly;
    const NodePtr node = current;
    // Likewise, a node still in Showing gets OnShowed before OnPrepareToHide, which keeps the
    // hooks paired.
    Advance(*node, PopupState::Showing);
    Advance(*node, PopupState::Showed);
    PlaySound(moveOutSound);
    if (const auto tweener = BeginMove(*node)) tweener->MoveOut(node->container, Bind(this, &PopupManager::FinishMove));
}

void PopupManager::PlaySound(const std::string& id) {
    // A scene without sound makes no manager of its own.
    const auto sounds = SoundManager::TryInstance();
    if (!id.empty() && sounds) sounds->PlaySound(id);
}

// The chosen provider is stored on the node so that CancelTween reaches the one that runs the
// move. A popup that is gone or has no provider of its own uses the shared one.
std::shared_ptr<IPopupTweenProvider> PopupManager::BeginMove(PopupNode& node) {
    const auto custom = node.popup ? node.popup->CustomTweenProvider() : nullptr;
    return node.activeTweener = custom ? custom : popupTweenProvider;
}

void PopupManager::FinishMove() {
    const NodePtr node = current;
    const auto tweener = node ? std::exchange(node->activeTweener, nullptr) : nullptr;
    // No tweener means the move was cancelled or has already been finished.
    if (!tweener) return;
    // The move still counts as running while this hook runs, so whatever the hook changes is
    // picked up by the queue update at the end.
    Advance(*node, move == Move::In ? PopupState::Showing : PopupState::Hideing);
    // With current cleared, the node and its ancestors lose their protection, and those marked are
    // removed by the update below.
    if (std::exchange(move, Move::None) == Move::Out) current = nullptr;
    UpdatePopupsQueue(hideShadowInstantly);
}

/// Takes a node that is in the state `from` one step along its round of queued, showing, showed and hiding.
void PopupManager::Advance(PopupNode& node, PopupState from) {
    if (node.state != from) return;
    const auto step = [&node](PopupState next, void (Popup::*hook)()) {
        node.state = next;
        // The trace says when a popup stands to take a finger or the back key, and when it stops.
        if (next == PopupState::Showed) Trace::Mark("popup", "stands");
        if (next == PopupState::Hideing) Trace::Mark("popup", "leaves");
        CallHook(node.popup, hook);
    };
    // These tests look at `from`, not at the state just changed, so one call makes one step.
    if (from == PopupState::Queued) step(PopupState::Showing, &Popup::OnPrepareToShow);
    if (from == PopupState::Showing) step(PopupState::Showed, &Popup::OnShowed);
    if (from == PopupState::Showed) step(PopupState::Hideing, &Popup::OnPrepareToHide);
    if (from == PopupState::Hideing) step(PopupState::Queued, &Popup::OnHiden);
}

/// A listener that throws must not leave the shadow over the screen for good.
void PopupManager::CallHook(const Ref<Popup>& popup, void (Popup::*hook)()) {
    if (popup) Guarded([&] { (*popup.*hook)(); }, "a popup's hook");
}

void PopupManager::MarkToClose(const NodePtr& node, bool closeAll) {
    // The flag goes up before the hook, so OnPrepareToClose runs once even if the hook closes the
    // popup again.
    if (!std::exchange(node->shoulbBeClosed, true)) CallHook(node->popup, &Popup::OnPrepareToClose);
    for (const NodePtr& child : Nodes(node->childs)) {
        if (!closeAll && child->IsOpen() && child->popup->DeatachOnParentClose()) {
            // The child keeps its own subtree and is not visited further, so its descendants stay
            // open with it.
            Detach(child);
        } else {
            MarkToClose(child, closeAll);
        }
    }
}

/// Moves a node up to its nearest ancestor that stays open, into the place of the branch that closes.
void PopupManager::Detach(const NodePtr& node) {
    // Example: A over B over C, with A and B closing and C detaching. The climb passes B, then A,
    // and ends with closingBranch at A and no ancestor, so C becomes a root in front of A.
    NodePtr closingBranch;
    NodePtr ancestor = node->parent.lock();
    while (ancestor && ancestor->shoulbBeClosed) closingBranch = std::exchange(ancestor, ancestor->parent.lock());
    if (!closingBranch) return;
    // TakeOut finds the old list through node's parent, which Insert overwrites, so the two cannot
    // be swapped.
    TakeOut(node);
    Insert(node, ancestor, closingBranch);
}

void PopupManager::RemoveMarked() {
    for (const NodePtr& node : AllNodes()) {
        if (node->shoulbBeClosed && !IsRelatedWithCurrent(node)) Remove(node);
    }
}

void PopupManager::Remove(const NodePtr& node) {
    // Removing a parent takes its children along, and the snapshot in RemoveMarked then reaches
    // them a second time.
    if (node->state == PopupState::Closed) return;
    TakeOut(node);
    // Runs the hooks still owed: a node in Showing gets OnShowed, OnPrepareToHide and OnHiden,
    // while a queued one gets none.
    for (const auto state : {PopupState::Showing, PopupState::Showed, PopupState::Hideing}) Advance(*node, state);
    node->state = PopupState::Closed;
    if (node->popup) {
        node->popup->Owner()->SetActive(false);
        // So that a pooled popup outlives its container.
        if (!isBeingDestroyed) node->popup->Owner()->SetParent(nullptr, false);
        CallHook(node->popup, &Popup::RemoveSelf);
    }
    // Has to precede the destruction, since the provider is given the container to cancel.
    node->CancelTween();
    if (node->container) node->container->Destroy();
    // Each child takes itself out of childs, hence the copy.
    for (const NodePtr& child : Nodes(node->childs)) Remove(child);
}

void PopupManager::ReportListChange() {
    // The flag is cleared before the listeners run, so a change made by one of them is reported in
    // its own turn.
    if (std::exchange(listWasChanged, false)) onPopupsListChange();
}

void PopupManager::Report(LogKind kind, const std::string& message) const {
    if (logger) logger->Write(kind, "[PopupManager] " + message);
}

}  // namespace Norvane
