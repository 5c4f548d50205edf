#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "framework/norvane.h"

namespace Norvane {

class IPopupTweenProvider;
class PopupManager;

enum class PopupState { New, Queued, Showing, Showed, Hideing, Closed };
ENGINE_ENUM_NAMES(PopupState, New, Queued, Showing, Showed, Hideing, Closed)

/// In the order in which they are shown.
enum class PopupPriority { Critical, High, Normal };

/// A part of the interface with a place of its own in the drawing order.
class IPanel {
public:
    virtual ~IPanel() = default;

    virtual int Depth() const = 0;
    virtual void SetDepth(int depth) = 0;
    virtual bool GenerateNormals() const = 0;
    virtual void SetGenerateNormals(bool value) = 0;
};

/// A popup whose creator chooses its priority, before showing it.
class IAdjustablePopup {
public:
    virtual ~IAdjustablePopup() = default;
    virtual void SetPriority(PopupPriority priority) = 0;
};

/// Base of every modal dialog. Create it with the `PopupFactory`, fill it, then `Show` it; from then on the manager
/// decides when it is on the screen, and disposes of it after `Close`.
class Popup : public Component {
public:
    using PopupAction = Callback<Popup&>;

    /// Does nothing when the popup is open already. A child displaces its parent on the screen.
    virtual void Show(const Ref<PopupManager>& manager, const Ref<Popup>& parentPopup = {});
    virtual void Close();

    virtual PopupPriority Priority() const { return PopupPriority::Normal; }
    /// Whether it stays open when its parent closes.
    virtual bool DeatachOnParentClose() const { return false; }

    PopupState GetPopupState() const { return popupState; }
    Ref<Popup> ParentPopup() const;
    std::vector<Ref<Popup>> GetChildPopups() const;
    void ResetIgnoreInput() { ignoreInput = false; }

    /// A new instance of the class `customTweenProviderClassName`, which `Describe` must have given a constructor.
    std::shared_ptr<IPopupTweenProvider> CustomTweenProvider();
    /// Empty to be moved by the manager's provider.
    std::string customTweenProviderClassName;

    /// Each is raised by the hook of the same name. A displaced popup is hidden and shown again.
    CallbackList<Popup&> onQueued;
    CallbackList<Popup&> onPrepareToShow;
    CallbackList<Popup&> onShowed;
    CallbackList<Popup&> onPrepareToHide;
    CallbackList<Popup&> onHiden;
    CallbackList<Popup&> onPrepareToClose;
    CallbackList<Popup&> onClosed;

protected:
    friend class PopupManager;

    /// Receives the manager's display layer when the popup is queued.
    virtual void Setup(int /*layer*/) {}
    // Overrides call the base.
    virtual void OnQueued();
    virtual void OnPrepareToShow();
    virtual void OnShowed();
    virtual void OnPrepareToHide();
    virtual void OnHiden();
    virtual void OnPrepareToClose();
    virtual void OnClosed();
    void OnDestroy() override;

    /// The back key, while the popup rests on the screen; the manager hands it on.
    virtual void OnEscapeButton() {}
    /// Reports the close, then gives the object back to its pool or destroys it.
    virtual void RemoveSelf();
    /// Lifts the popup's panels above the manager's layer, and puts them back.
    virtual void AdjustDepth();
    virtual void ResetDepth();

    void ChangeState(PopupState newState) { popupState = newState; }
    /// For debugging: both throw the invalid-operation error for a change that makes no sense.
    void ChangeStateDebug(PopupState newState) const;
    void CheckCurrentState(PopupState nextState, std::initializer_list<PopupState> validStates) const;

    /// Set unless the popup rests on the screen. Button handlers test it, so that a second tap answers nothing.
    bool ignoreInput = false;
    Ref<PopupManager> popupManager;

private:
    PopupState popupState = PopupState::New;
    std::shared_ptr<IPopupTweenProvider> customTweenProvider;
    std::unordered_map<Ref<IPanel>, int> adjustedPanelDepths;
};

}  // namespace Norvane
