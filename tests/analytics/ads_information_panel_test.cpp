/*
 * Drives the running game to its menu, opens the legal card and flips its two advertising
 * switches. It compares three views of a choice: the toggle with its slider, the stored value, and
 * the announcement sent through the dispatcher. The fixture starts listening once the menu is
 * ready, so the recorded list holds what the test itself sets off.
 */
#include <sstream>

#include "analytics/ui_ads_information_panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/event_dispatcher.h"
#include "menu/footer/ui_bottom_card.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/product_events.h"
#include "support/game_player.h"
#include "support/world_test.h"

namespace Testing {
namespace {

using namespace Brisko;
using testing::ElementsAre;

/// The advertising choices on the menu's legal card, in the running game.
class AdsInformationPanelTest : public WorldTest {
protected:
    AdsInformationPanelTest() {
        player = std::make_shared<GamePlayer>(output);
        player->Play("wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event MAINMENU_READY 90\nstep 1");
        ComponentsProvider::Shared()->Get<EventDispatcher>()->onDispatch += Unowned([this](const Event& event) {
            // The ending matches both kinds, such as TAILORED_ADS_STATUS_CHANGED. The cast to
            // UIEvent is unchecked, so an event with this ending has to be one.
            if (event.Name().ends_with("ADS_STATUS_CHANGED")) {
                announced.push_back(event.Name() + " " + static_cast<const UIEvent&>(event).param);
            }
        });
    }

    static Ref<BriskoLocalData> LocalData() { return ComponentsProvider::Shared()->Get<BriskoLocalData>(); }

    template <class T>
    Ref<T> FindInWorld() const {
        // Inactive objects count as well, since a card may be in the scene before it is opened.
        for (const auto& root : world->Roots()) {
            if (const auto found = root->GetInChildren<T>(Inactive::Include)) return found;
        }
        return {};
    }

    /// Opens the legal card, as the footer's button does.
    Ref<UIAdsInformationPanel> OpenLegalCard() {
        const auto cards = FindInWorld<UIBottomCardPanel>();
        // ASSERT_TRUE cannot be used here, as it returns without a value; hence the expectation
        // and the early return.
        EXPECT_TRUE(cards);
        if (!cards) return {};
        cards->OnLegalCardClicked();
        player->Play("step 1");
        return FindInWorld<UIAdsInformationPanel>();
    }

    std::ostringstream output;
    std::shared_ptr<GamePlayer> player;
    std::vector<std::string> announced;
};

TEST_F(AdsInformationPanelTest, TheSwitchesStartFromTheStoredChoicesAndEachToggleStoresAndAnnouncesOnlyItsOwn) {
    // One stored choice is switched off and the other left alone, so the two switches must start
    // out different.
    LocalData()->SetTailoredAdsInfo(false);
    const auto panel = OpenLegalCard();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Owner()->IsActiveInHierarchy());
    EXPECT_FALSE(panel->tailoredAdsToggle->IsOn());
    EXPECT_EQ(panel->tailoredAdsSlider->GetValue(), 0);
    EXPECT_TRUE(panel->affiliatesAdsInfoToggle->IsOn());
    EXPECT_EQ(panel->affiliatesAdsInfoSlider->GetValue(), 1);
    EXPECT_TRUE(announced.empty());  // showing the stored choices is no choice

    panel->tailoredAdsToggle->SetIsOn(true);
    EXPECT_TRUE(LocalData()->GetTailoredAdsInfo());
    EXPECT_EQ(panel->tailoredAdsSlider->GetValue(), 1);
    panel->affiliatesAdsInfoToggle->SetIsOn(false);
    EXPECT_FALSE(LocalData()->GetAffiliatesAdsInfo());
    EXPECT_EQ(panel->affiliatesAdsInfoSlider->GetValue(), 0);
    // Read once more, to show that storing the second choice left the first as it was.
    EXPECT_TRUE(LocalData()->GetTailoredAdsInfo());
    EXPECT_THAT(announced, ElementsAre("TAILORED_ADS_STATUS_CHANGED True", "AFFILIATES_ADS_STATUS_CHANGED False"));
}

}  // namespace
}  // namespace Testing
