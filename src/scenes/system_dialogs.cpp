/*
 * Fills the one style record of the engine's dialogs with theme colours, two icons and a function
 * that tells whether the player's language is Spanish.
 */
#include "scenes/system_dialogs.h"

#include "engine/device/system_dialog.h"
#include "engine/render/resources.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "scenes/theme.h"

namespace Brisko::Scenes {
namespace {

bool PlayerSpeaksSpanish() {
    const auto localData = ComponentsProvider::Shared()->TryGet<BriskoLocalData>();
    // Without local data the answer is false, as for a language other than Spanish.
    return localData && localData->GetLanguage() == Language::SPANISH;
}

}  // namespace

void StyleSystemDialogs() {
    SystemDialog::Style() = {Theme::veil,
                             Theme::cream,
                             Theme::ink,
                             Theme::sun,
                             Theme::lilac,
                             &PlayerSpeaksSpanish,
                             Resources::LoadSprite("icons/folder"),
                             Resources::LoadSprite("icons/up")};
}

}  // namespace Brisko::Scenes
