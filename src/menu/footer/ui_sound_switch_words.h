#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/core/event_dispatcher.h"
#include "product/components_provider.h"
#include "product/language.h"

namespace Norvane {
class SoundToggleButton;
}

namespace Brisko {

class LanguageEvent;

/// Gives a volume switch its on and off words in the player's language, and changes them with the language.
class UISoundSwitchWords final : public Component {
public:
    struct Words {
        std::string on;
        std::string off;
    };

    Ref<Norvane::SoundToggleButton> toggle;
    Words english;
    Words spanish;

    void SetLanguage(Language language);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLanguage(LanguageEvent& event);
};

}  // namespace Brisko
