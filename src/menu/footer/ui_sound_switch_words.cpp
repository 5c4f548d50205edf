/*
 * Writes a sound toggle's on and off words for the current language. OnCreate registers for
 * language changes and takes the first words from the game data's language, or English without it;
 * later changes come through OnLanguage to the same SetLanguage.
 */
#include "menu/footer/ui_sound_switch_words.h"

#include "content/decks/game_data.h"
#include "framework/ui/sound/sound_components.h"
#include "product/product_events.h"

namespace Brisko {

void UISoundSwitchWords::OnCreate() {
    const auto& components = *ComponentsProvider::Shared();
    if (const auto dispatcher = components.TryGet<IEventDispatcher>()) {
        dispatcher->Register(LanguageEvent::LANGUAGE_CHANGED, Bind(this, &UISoundSwitchWords::OnLanguage));
    }
    const auto data = components.TryGet<GameData>();
    SetLanguage(data ? data->language : Language::ENGLISH);
}

void UISoundSwitchWords::OnDestroy() {
    if (const auto dispatcher = ComponentsProvider::Shared()->TryGet<IEventDispatcher>()) {
        // Names the same object and method as in OnCreate, so no event reaches a destroyed
        // component.
        dispatcher->Unregister(LanguageEvent::LANGUAGE_CHANGED, Bind(this, &UISoundSwitchWords::OnLanguage));
    }
}

void UISoundSwitchWords::OnLanguage(LanguageEvent& event) { SetLanguage(event.language); }

void UISoundSwitchWords::SetLanguage(Language language) {
    if (!toggle) return;
    const Words& words = language == Language::SPANISH ? spanish : english;
    toggle->onText = words.on;
    toggle->offText = words.off;
    toggle->RefreshFace();
}

}  // namespace Brisko
