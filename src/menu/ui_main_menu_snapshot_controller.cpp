/*
 * Keeps one texture of the screen's size and draws the menu's canvases into it whenever a deck is
 * selected while the selection is unlocked. The object switches itself off at creation, so its
 * listeners must work while it is inactive: SHOW_SNAPSHOT turns it on and BACK_TO_MAIN_MENU turns
 * it off.
 */
#include "menu/ui_main_menu_snapshot_controller.h"

#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "menu/tiles/ui_deck_icon.h"
#include "product/product_events.h"

namespace Brisko {

void UIMainMenuSnapshotController::OnCreate() {
    eventDispatcher = componentsProvider->TryGet<EventDispatcher>();
    // A screen that reports 0 by 0 still gets a 1 by 1 texture. The size is taken once, here.
    renderTexture = std::make_shared<RenderTexture>(std::max(1, Screen::Width()), std::max(1, Screen::Height()));
    if (snapshot) snapshot->texture = renderTexture;
    Owner()->SetActive(false);
    if (!eventDispatcher) return;
    selectionLock.Watch(*eventDispatcher);
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(MainMenuOverlayEvent::SHOW_SNAPSHOT, Bind(this, &UIMainMenuSnapshotController::Show));
    subscriptions.Listen(DeckEvent::DECK_SELECTED, Bind(this, &UIMainMenuSnapshotController::TakePicture));
    subscriptions.Listen(GameplayEvent::BACK_TO_MAIN_MENU, Bind(this, &UIMainMenuSnapshotController::Hide));
}

void UIMainMenuSnapshotController::OnDestroy() { subscriptions.Clear(); }

void UIMainMenuSnapshotController::TakePicture(DeckEvent& selected) {
    if (selectionLock.IsLocked()) return;
    eventDispatcher->Dispatch(MainMenuOverlayEvent::TAKE_MAINMENU_SNAPSHOT);
    const Ref<UIDeckIcon> tile = selected.deckIcon;
    // The card is about to lift the tile out of the menu: the picture shows its slot empty.
    const bool wasShown = tile && tile->Owner()->IsActiveSelf();
    // Only a tile that was active is switched off and on again, so one already hidden stays
    // hidden.
    if (wasShown) tile->Owner()->SetActive(false);
    Canvas::Photograph(*renderTexture, menuLayer);
    if (wasShown) tile->Owner()->SetActive(true);
    eventDispatcher->Dispatch(MainMenuOverlayEvent::MAINMENU_SNAPSHOT_TAKEN);
}

}  // namespace Brisko
