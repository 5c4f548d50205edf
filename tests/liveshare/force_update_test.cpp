#include <cstdlib>

#include "content/config/content_items_config.h"
#include "content/decks/game_data.h"
#include "game_on_broker.h"
#include "menu/ui_main_menu_manager.h"
#include "product/brisko_local_data.h"
#include "product/product_events.h"

using namespace Engine;
using namespace Brisko;

namespace {

/// A meeting whose shared shelf speaks a newer protocol than this game.
class ForceUpdateTest : public Testing::GameOnBrokerTest {
protected:
    /// With LOOKS naming a folder, a screenshot there for a person to judge.
    void Look(const std::string& name) {
        if (const char* looks = std::getenv("LOOKS")) Play("shot " + std::string(looks) + "/" + name + ".png");
    }

    void OpenTheMenuOnANewerProtocol() {
        const auto data = ComponentsProvider::Shared()->Get<GameData>();
        ASSERT_TRUE(data->contentItemsConfig);
        for (const auto& [name, item] : data->contentItemsConfig->Items) {
            if (item->Type == MenuContentType::LIVE_SHARE_DECKS) item->ProtocolVersionMatch = false;
        }
        world->FindComponent<UIMainMenuManager>()->ReinitSections();
    }
};

TEST_F(ForceUpdateTest, TheUpdateQuestionSaysWhatHappenedInThePlayersLanguage) {
    ASSERT_TRUE(BothOnline());
    Play("tap \"Play\"\nwait-event MAINMENU_READY 90\nwait-event SHOW_MAINMENU 10\nstep 1");
    OpenTheMenuOnANewerProtocol();
    Play("wait \"A newer Brisko is out\" 3\nwait \"Update Brisko to play with them\" 0\nstep 1");
    Look("en_live_share_update");
    Play("tap \"Update\"\nstep 1");
    Play("absent \"A newer Brisko is out\"");

    // The party's lobby stands over the menu here, so the language is set as the settings card's switch sets it.
    const auto& components = *ComponentsProvider::Shared();
    components.Get<BriskoLocalData>()->SetLanguage(Language::SPANISH);
    components.Get<GameData>()->language = Language::SPANISH;
    components.Get<IEventDispatcher>()->Dispatch(LanguageEvent(LanguageEvent::LANGUAGE_CHANGED, Language::SPANISH));
    Play("step 1");
    OpenTheMenuOnANewerProtocol();
    Play("wait \"Hay un Brisko más nuevo\" 3\nwait \"Actualiza Brisko para jugar con ellos\" 0\nstep 1");
    Look("es_live_share_update");
    Play("tap \"Actualizar\"");
}

}  // namespace
