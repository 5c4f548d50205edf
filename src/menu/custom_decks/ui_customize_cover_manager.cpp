/*
 * Runs the panel on which the player gives a custom deck its cover photo. A start event hands over
 * the deck's card, and the panel slides in only when that deck is a custom one. Either button
 * first secures its permission, with Update resuming the request once it is granted, and both then
 * end in OnPhotoChosen or OnPhotoCanceled. The flag externalActionInProgress spans the time the
 * camera or chooser is open and holds off Done, the back key and a second request. Done travels as
 * an event, which brings control back here to Hide.
 */
#include "menu/custom_decks/ui_customize_cover_manager.h"

#include <fmt/format.h>

#include "content/decks/custom_deck_data.h"
#include "content/decks/game_data.h"
#include "content/images/animated_texture.h"
#include "content/images/apng_utils.h"
#include "content/images/image_utils.h"
#include "engine/base/application.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"
#include "engine/media/web_cam_texture.h"
#include "engine/storage/files.h"
#include "engine/ui/input.h"
#include "framework/animation/tween_base.h"
#include "framework/core/back_key_router.h"
#include "menu/details/deck_details_popup.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/back_key_layers.h"
#include "product/components_provider.h"
#include "product/generic_popups.h"
#include "product/popup_list.h"
#include "product/product_events.h"

namespace Brisko {
namespace {

// The first level at which GalleryPermissions asks for the images permission alone; level 32 still
// asks for the two storage permissions.
constexpr int firstLevelWithMediaPermission = 33;

}  // namespace

std::filesystem::path UICustomizeCoverManager::CoverPath(const CustomDeckData& deck) {
    // The name depends on the deck's id alone, so a new photo replaces the old one: id "abc" gives
    // "abcCover.png", whatever the picked file was called.
    return Application::PersistentDataPath() / (deck.deckId + "Cover.png");
}

std::vector<std::string> UICustomizeCoverManager::GalleryPermissions() {
    if (Device::ApiLevel() >= firstLevelWithMediaPermission) return {Permissions::readMediaImages};
    return {Permissions::readExternalStorage, Permissions::writeExternalStorage};
}

// Lists just the refused ones, so that a request does not repeat what is already granted: with
// reading granted and writing refused, only writing is returned. Empty means the chooser may open.
std::vector<std::string> UICustomizeCoverManager::MissingGalleryPermissions() {
    std::vector<std::string> missing;
    for (const auto& permission : GalleryPermissions()) {
        if (!Permissions::IsGranted(permission)) missing.push_back(permission);
    }
    return missing;
}

void UICustomizeCoverManager::OnCreate() {
    if (!panel) panel = Owner();
    eventDispatcher = ComponentsProvider::Shared()->TryGet<EventDispatcher>();
    // Without a dispatcher neither the events nor the three callback lists below are wired, and
    // the panel has nothing to open it.
    if (!eventDispatcher) return;
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(DeckEvent::START_COVER_CUSTOMIZATION,
                         Bind(this, &UICustomizeCoverManager::OnStartCoverCustomization));
    subscriptions.Listen(DeckEvent::END_COVER_CUSTOMIZATION,
                         Bind(this, &UICustomizeCoverManager::OnEndCoverCustomization));
    // Sent as an event instead of calling Hide directly, because the card has to hear it too in
    // order to turn back to its front.
    onDoneClicked += Bind(this, [this] { eventDispatcher->Dispatch(DeckEvent(DeckEvent::END_COVER_CUSTOMIZATION)); });
    onCameraRightsDeclined += Bind(this, [this] { RemindOfPermission("camera", "la cámara"); });
    onStorageRightsDeclined += Bind(this, [this] { RemindOfPermission("storage", "el almacenamiento"); });
}

void UICustomizeCoverManager::OnDestroy() {
    // Show takes the back key and switches multi-touch on; both are undone here in case the panel
    // is destroyed while open, when Hide has not run.
    BackKeyRouter::Instance().Release(Bind(this, &UICustomizeCoverManager::OnBackKey));
    if (!eventDispatcher) return;
    subscriptions.Clear();
    Input::SetMultiTouchEnabled(false);
}

void UICustomizeCoverManager::OnStartCoverCustomization(DeckEvent& start) {
    // The card turns to its cover as soon as it asks; were the panel to stay shut, nothing would turn it back.
    const auto card = start.DeckPopup ? start.DeckPopup : (start.deckIcon ? start.deckIcon->DetailsPopup : nullptr);
    if (!card) return;
    Init(card);
    // Init leaves customDeckData null for a deck that is not a custom one, and the panel then
    // stays shut.
    if (customDeckData) Show();
}

void UICustomizeCoverManager::OnEndCoverCustomization() {
    // The end event may arrive while the panel is already shut; the check keeps the slide-out from
    // playing then.
    if (panel && panel->IsActiveSelf()) Hide();
}

// Takes the permission's name once for each language. The Spanish one carries its article, so "la
// cámara" reads "acceso a la cámara". Without GameData the text is English.
void UICustomizeCoverManager::RemindOfPermission(const char* what, const char* que) {
    const auto data = ComponentsProvider::Shared()->TryGet<GameData>();
    const bool spanish = data && data->language == Language::SPANISH;
    const std::string header = spanish ? "¡Uy! Nos falta algo..." : "Uh-oh! We are missing something...";
    const std::string message =
        spanish ? fmt::format(
                      "Brisko necesita acceso a {} para crear la portada de un mazo. Puedes darlo y quitarlo "
                      "cuando quieras en los ajustes del dispositivo.",
                      que)
                : fmt::format(
                      "Brisko! requires {} access to create a deck cover. This permission can be granted and "
                      "revoked anytime in device settings.",
                      what);
    ShowOKPopup(ComponentsProvider::Shared()->Components(), PopupList::GrantPermissionsReminderPopup, header, message,
                "OK");
}

void UICustomizeCoverManager::Init(const Ref<DeckDetailsPopup>& popup) {
    deckPopup = popup;
    customDeckData = popup ? std::dynamic_pointer_cast<CustomDeckData>(popup->deckData) : nullptr;
}

void UICustomizeCoverManager::Show() {
    BackKeyRouter::Instance().Take(BackKeyLayer::cardPanel, Bind(this, &UICustomizeCoverManager::OnBackKey));
    Input::SetMultiTouchEnabled(true);
    panel->SetActive(true);
    // Assigned, not added: if the panel reopens during its slide-out, the handler left by Hide,
    // which would switch the panel off, is replaced.
    showTween->onComplete = Bind(this, [this] {
        showTween->onComplete.Clear();
        // A path that is absent and one that is empty both count as no photo, and then there is
        // nothing on the box to move.
        const bool hasPhoto =
            customDeckData && !customDeckData->customDeckSerializedData.customCoverPath.value_or("").empty();
        if (deckPopup) deckPopup->EnableCoverManipulation(hasPhoto);
    });
    showTween->StartIn();
}

void UICustomizeCoverManager::Hide() {
    BackKeyRouter::Instance().Release(Bind(this, &UICustomizeCoverManager::OnBackKey));
    Input::SetMultiTouchEnabled(false);
    if (deckPopup) deckPopup->EnableCoverManipulation(false);
    // The panel stays active until the slide-out is over, since switching it off at once would cut
    // the animation short.
    showTween->onComplete = Bind(this, [this] {
        showTween->onComplete.Clear();
        panel->SetActive(false);
    });
    showTween->StartOut();
    // Ends the wait for a permission; otherwise one granted after closing would still open the
    // camera or the chooser from Update.
    autoCheckPermissionsMode = PermissionAction::None;
    externalActionInProgress = false;
}

void UICustomizeCoverManager::OnDoneClicked() {
    if (externalActionInProgress) return;
    // The card turns to its front as the panel opens, and that turn cannot be reversed halfway.
    if (deckPopup && !deckPopup->CanEndCoverCustomization()) return;
    // This is the callback list, not the method itself; the handler added in OnCreate dispatches
    // END_COVER_CUSTOMIZATION, which leads to Hide.
    onDoneClicked();
}

bool UICustomizeCoverManager::OnBackKey() {
    // Done is the panel's only way back. While the camera or the chooser is open, their own dialog has the keys.
    if (externalActionInProgress) return true;
    // OnDoneClicked makes the same check but returns nothing, so it is repeated here to report
    // that the key did not close the panel.
    if (deckPopup && !deckPopup->CanEndCoverCustomization()) return false;
    OnDoneClicked();
    return true;
}

void UICustomizeCoverManager::OnTakePicture() {
    if (externalActionInProgress) return;
    // Without a camera there is nothing to ask leave for: the camera's own dialog says that there is none.
    if (WebCamTexture::Devices().empty() || Permissions::IsGranted(Permissions::camera)) {
        // Set before the call, so that even an answer given from inside TakePhoto would find the
        // flag up and leave it cleared.
        externalActionInProgress = true;
        Desktop::TakePhoto(Bind(this, &UICustomizeCoverManager::OnPhotoTaken));
        return;
    }
    // The request's outcome is not read here. Update looks for the grant every frame and calls
    // this method again, while the delayed check, half a second later by default, raises the
    // reminder if the permission is still lacking. The reminder does not end the wait, so a later
    // grant still opens the camera while the panel is up.
    Permissions::Request({Permissions::camera});
    autoCheckPermissionsMode = PermissionAction::Photo;
    Invoke(Bind(this, &UICustomizeCoverManager::CheckCameraGranted), permissionCheckDelay);
}

void UICustomizeCoverManager::CheckCameraGranted() {
    if (!Permissions::IsGranted(Permissions::camera)) onCameraRightsDeclined();
}

void UICustomizeCoverManager::OnChooseImage() {
    if (externalActionInProgress) return;
    if (const auto missing = MissingGalleryPermissions(); !missing.empty()) {
        Permissions::Request(missing);
        autoCheckPermissionsMode = PermissionAction::Picture;
        Invoke(Bind(this, &UICustomizeCoverManager::CheckGalleryGranted), permissionCheckDelay);
        return;
    }
    externalActionInProgress = true;
    if (!Desktop::IsPickingPicture()) Desktop::PickPicture(Bind(this, &UICustomizeCoverManager::OnPicked));
}

void UICustomizeCoverManager::CheckGalleryGranted() {
    if (!MissingGalleryPermissions().empty()) onStorageRightsDeclined();
}

void UICustomizeCoverManager::Update() {
    switch (autoCheckPermissionsMode) {
        case PermissionAction::Picture:
            if (!MissingGalleryPermissions().empty()) return;
            // Reset before the call: OnChooseImage may set the mode again if it has to ask once
            // more, and a mode left standing would call it every frame.
            autoCheckPermissionsMode = PermissionAction::None;
            return OnChooseImage();
        case PermissionAction::Photo:
            if (!Permissions::IsGranted(Permissions::camera)) return;
            autoCheckPermissionsMode = PermissionAction::None;
            return OnTakePicture();
        case PermissionAction::None: return;
    }
}

void UICustomizeCoverManager::OnPhotoTaken(const std::optional<std::filesystem::path>& path) {
    if (!path) return OnPhotoCanceled();
    OnPhotoChosen(*path);
    // The camera's file has done its work once the cover is kept or refused; the photo lives on only as the cover.
    std::error_code ignored;
    // If the camera wrote straight to the cover's path, the file is the cover itself and must
    // stay. With the error code passed in, a failed removal does not throw.
    if (!customDeckData || *path != CoverPath(*customDeckData)) std::filesystem::remove(*path, ignored);
}

void UICustomizeCoverManager::OnPicked(const std::optional<std::filesystem::path>& path) {
    if (!path || path->empty()) {
        Log::Info("Choose Image CANCELED");
        return OnPhotoCanceled();
    }
    // Unlike the camera's file, the picked one is not removed afterwards: it belongs to the
    // player's own pictures.
    OnPhotoChosen(*path);
}

void UICustomizeCoverManager::OnPhotoChosen(const std::filesystem::path& path) {
    if (path.empty() || !customDeckData) return OnPhotoCanceled();
    try {
        const Bytes upright = ImageUtils::CorrectImageOrientation(ReadFile(path), path.string());
        const std::filesystem::path destination = CoverPath(*customDeckData);
        // Decoded before anything is written, so a damaged file never takes the place of a good cover.
        const auto texture = APNGUtils::CreateAnimatedTexture(upright, destination.string());
        if (!texture) return OnPhotoCanceled();
        WriteFileAtomically(destination, upright);
        // The deck is changed only after the write has succeeded; if that throws, the deck keeps
        // its former path and texture.
        customDeckData->customDeckSerializedData.customCoverPath = destination.string();
        customDeckData->cover = texture;
        if (deckPopup) {
            deckPopup->RefreshCustomCover();
            deckPopup->EnableCoverManipulation(true);
        }
        externalActionInProgress = false;
    } catch (const Error& error) {
        Log::Error("Error: {0}", error.Message());
        OnPhotoCanceled();
    }
}

// The common end of each attempt that yields no cover. It leaves the deck as it was and only frees
// the buttons and the back key.
void UICustomizeCoverManager::OnPhotoCanceled() {
    // The player may simply change their mind; what went wrong on the way here has been logged as the error it is.
    Log::Info("CANCELLED!");
    externalActionInProgress = false;
}

}  // namespace Brisko
