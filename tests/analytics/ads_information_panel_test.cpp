#include <sstream>

#include "analytics/ui_ads_information_panel.h"
#include "app/common/brisko_local_data.h"
#include "app/common/components_provider.h"
#include "app/common/product_events.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/event_dispatcher.h"
#include "scenes/reporting.h"
#include "support/game_player.h"
#include "support/world_test.h"

namespace Testing {
namespace {

using namespace Brisko;
using testing::ElementsAre;

/// The panel as the legal card makes it, over the running game.
class AdsInformationPanelTest : public WorldTest {
protected:
    AdsInformationPanelTest() {
        player = std::make_shared<GamePlayer>(output);
        player->Play("wait \"Ready to play?\" 10");
        dispatcher = ComponentsProvider::Shared()->Get<EventDispatcher>();
        dispatcher->onDispatch += Unowned([this](const Event& event) {
            if (event.Name().ends_with("ADS_STATUS_CHANGED")) {
                announced.push_back(event.Name() + " " + static_cast<const UIEvent&>(event).param);
            }
        });
    }

    static Ref<BriskoLocalData> LocalData() { return ComponentsProvider::Shared()->Get<BriskoLocalData>(); }

    Ref<UIAdsInformationPanel> Open() {
        const auto card = Scenes::ScreenCanvas("LegalCard", Scenes::Theme::Layer::popups + 1);
        const auto panel = Scenes::BuildAdsChoices(Scenes::Group(card, "Texts"), card);
        EXPECT_FALSE(panel->Owner()->IsActiveSelf());
        player->Play("tap \"Ad choices\"\nstep 0.3");
        return panel;
    }

    std::ostringstream output;
    std::shared_ptr<GamePlayer> player;
    Ref<EventDispatcher> dispatcher;
    std::vector<std::string> announced;
};

TEST_F(AdsInformationPanelTest, TheSwitchesStartFromTheStoredChoicesAndEachTapStoresAndAnnouncesOnlyItsOwn) {
    LocalData()->SetTailoredAdsInfo(false);
    const auto panel = Open();
    EXPECT_TRUE(panel->Owner()->IsActiveInHierarchy());
    EXPECT_FALSE(panel->tailoredAdsToggle->IsOn());
    EXPECT_EQ(panel->tailoredAdsSlider->GetValue(), 0);
    EXPECT_TRUE(panel->affiliatesAdsInfoToggle->IsOn());
    EXPECT_EQ(panel->affiliatesAdsInfoSlider->GetValue(), 1);
    player->Play("step 0.5\nwait \"Your ad choices\" 0\nshot /tmp/rep_ads.png");
    EXPECT_TRUE(announced.empty());  // showing the stored choices is no choice

    player->Play("tap \"TailoredAds\"\nstep 0.2");
    EXPECT_TRUE(LocalData()->GetTailoredAdsInfo());
    EXPECT_EQ(panel->tailoredAdsSlider->GetValue(), 1);
    player->Play("tap \"AffiliatesAds\"\nstep 0.2");
    EXPECT_FALSE(LocalData()->GetAffiliatesAdsInfo());
    EXPECT_EQ(panel->affiliatesAdsInfoSlider->GetValue(), 0);
    EXPECT_TRUE(LocalData()->GetTailoredAdsInfo());
    EXPECT_THAT(announced, ElementsAre("TAILORED_ADS_STATUS_CHANGED True", "AFFILIATES_ADS_STATUS_CHANGED False"));

    player->Play("tap \"Done\"\nstep 0.2\nabsent \"Your ad choices\"");
    EXPECT_FALSE(panel->Owner()->IsActiveInHierarchy());
}

}  // namespace
}  // namespace Testing
