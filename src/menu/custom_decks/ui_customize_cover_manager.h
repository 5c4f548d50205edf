#pragma once

#include <filesystem>
#include <optional>

#include "engine/scene/component.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "product/brisko.h"

namespace Norvane {
class TweenBase;
}

namespace Brisko {

class CustomDeckData;
class DeckDetailsPopup;
class DeckEvent;

/// The panel with which the player gives a custom deck a photo of their own, from the camera or from their pictures.
/// The photo is placed on the box by the card's own touch handling while the panel is open.
class UICustomizeCoverManager final : public Component {
public:
    enum class PermissionAction { None = 0, Picture = 1, Photo = 2 };

    void Init(const Ref<DeckDetailsPopup>& deckPopup);
    void Show();
    void Hide();

    void OnTakePicture();
    void OnChooseImage();
    void OnDoneClicked();
    /// Stands the picture upright, keeps it as the deck's cover and shows it; a file that is no picture changes
    /// nothing.
    void OnPhotoChosen(const std::filesystem::path& path);

    bool IsExternalActionInProgress() const { return externalActionInProgress; }
    /// Where the deck's photo is kept: one file a deck, so two decks never share a cover.
    static std::filesystem::path CoverPath(const CustomDeckData& deck);
    /// Those that choosing a picture takes, by the system's version.
    static std::vector<std::string> GalleryPermissions();

    CallbackList<> onDoneClicked;
    CallbackList<> onCameraRightsDeclined;
    CallbackList<> onStorageRightsDeclined;
    Ref<TweenBase> showTween;
    /// What slides in and out; the component itself stays awake to hear the card's cover button.
    Ref<SceneObject> panel;
    float permissionCheckDelay = 0.5f;  // seconds
    /// The card's deck; none for a deck that is not the player's own.
    std::shared_ptr<CustomDeckData> customDeckData;

private:
    /// It opens with the card's cover button and closes with Done, and reminds of a refused permission.
    void OnCreate() override;
    void OnDestroy() override;
    /// While the panel is up it has the back key, which does what Done does.
    bool OnBackKey();
    void OnStartCoverCustomization(DeckEvent& start);
    void OnEndCoverCustomization();
    void RemindOfPermission(const char* what, const char* que);
    void Update() override;
    void OnPhotoTaken(const std::optional<std::filesystem::path>& path);
    void OnPicked(const std::optional<std::filesystem::path>& path);
    void OnPhotoCanceled();
    void CheckCameraGranted();
    void CheckGalleryGranted();
    static std::vector<std::string> MissingGalleryPermissions();

    Ref<DeckDetailsPopup> deckPopup;
    Ref<EventDispatcher> eventDispatcher;
    EventSubscriptions subscriptions;
    PermissionAction autoCheckPermissionsMode = PermissionAction::None;
    bool externalActionInProgress = false;
};

}  // namespace Brisko
