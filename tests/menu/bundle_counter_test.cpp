/*
 * Checks how a countdown is written, shown and taken away on shelves and cards. The first test
 * hands spans straight to FormatRemaining; the others drive a UIBundleCounter with its own text
 * and background, and an item that began a day ago and ends in an hour. They call Init with the
 * item first, and read the text only after OnBecameVisible. Stepping the test world moves the
 * countdown on.
 */
#include "content/config/content_items_config.h"
#include "content/images/animated_texture.h"
#include "engine/storage/picture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/animation/action_manager.h"
#include "framework/data/date_time_provider.h"
#include "framework/data/preferences_data_store.h"
#include "menu/ui_bundle_counter.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

using BundleCounterTest = Testing::WorldTest;

// Days take over just past 99 hours: 99 hours still reads 99:00:00, while one minute more is 4 ×
// 24 + 3 hours, shown as 4d 03:01 with the seconds dropped. With withDays false the hours simply
// keep growing, as in 100:00:00.
TEST_F(BundleCounterTest, TheTimeLeftReadsInTotalHoursUntilDaysTakeOver) {
    const struct {
        TimeSpan left;
        bool withDays;
        const char* shown;
    } cases[] = {
        {TimeSpan::FromHours(100), true, "4d 04:00"},
        {TimeSpan::FromHours(99), true, "99:00:00"},
        {TimeSpan::FromHours(99) + TimeSpan::FromMinutes(1), true, "4d 03:01"},
        {TimeSpan::FromHours(30), true, "30:00:00"},
        {TimeSpan::FromHours(100), false, "100:00:00"},
        {TimeSpan::FromMinutes(5) + TimeSpan::FromSeconds(7), true, "00:05:07"},
    };
    for (const auto& [left, withDays, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(FormatRemaining(left, withDays), shown);
    }
}

class ShelfCounterTest : public BundleCounterTest {
protected:
    ShelfCounterTest() {
        // Default member initialisers run before this body, so counter and components already
        // exist here although they are declared further down.
        counter->counterText = SceneObject::Create("Text", counter->Owner())->Add<Text>();
        counter->background = SceneObject::Create("Background", counter->Owner())->Add<Image>();
        item.StartDate = DateTimeProvider::GetTimeNow() - TimeSpan::FromDays(1);
        item.EndDate = DateTimeProvider::GetTimeNow() + TimeSpan::FromHours(1);
        item.CountdownTimer.emplace();
        components->Register(std::make_shared<BriskoLocalData>(std::make_shared<PreferencesDataStore>()));
        ComponentsProvider::Shared()->components = components;
    }

    std::shared_ptr<GameComponents> components = std::make_shared<GameComponents>();
    Ref<UIBundleCounter> counter = Spawn<UIBundleCounter>();
    ContentItemsConfigItem item;
};

TEST_F(ShelfCounterTest, AShelfCountsDownInsideItsTextAndGoesBlankAtTheEnd) {
    item.CountdownText = "Ends in {remaining-time}!";
    counter->Init(item);
    counter->OnBecameVisible();
    EXPECT_EQ(counter->counterText->text, "Ends in 01:00:00!");
    StepSeconds(61);
    // An hour less 61 seconds is 00:58:59; the pattern also admits 00:59, so the check does not
    // hang on the exact second.
    EXPECT_THAT(counter->counterText->text, testing::MatchesRegex("Ends in 00:5[89]:[0-9][0-9]!"));
    StepSeconds(3600);
    EXPECT_FALSE(counter->counterText->IsEnabled());
}

TEST_F(ShelfCounterTest, ACardsLabelTurnsAgainOnEveryInitAndEndsWithTheTimeItMayBeShown) {
    CountdownTimerData grid;
    grid.CardAngle = 10;
    item.CountdownTimer->Grid = grid;
    counter->Init(item, true);
    counter->Init(item, true);
    // Init adds CardAngle to the rotation the background already has, so two calls with 10 give
    // 20.
    EXPECT_NEAR(counter->background->Owner()->LocalEulerAngles().z, 20, 0.01f);
    counter->OnBecameVisible();
    EXPECT_EQ(counter->counterText->text, "01:00:00") << "without a limit, it ends with its dates";

    // The end date is still an hour away, so a blank label here can only come from the time limit.
    item.Name = "never-seen";
    item.TimeLimit.emplace();
    item.TimeLimit->Duration = 7200;
    counter->Init(item, true);
    counter->OnBecameVisible();
    EXPECT_FALSE(counter->counterText->IsEnabled())
        << "never seen, its time to be shown is counted from no date at all";
}

TEST_F(ShelfCounterTest, ABackgroundThatFailsToComeHidesEvenAPictureTheItemHadReady) {
    CountdownTimerData grid;
    item.CountdownTimer->Grid = grid;
    item.CountdownCardGrid =
        std::make_shared<AnimatedTexture>(Apng::Decode(EncodePng(Picture::Transparent(2, 2))), "ready");
    // The ready picture in CountdownCardGrid does not stand in for this address: once the download
    // has failed, the sprite is null and the background object is switched off.
    item.CountdownCardGridURL = "no-such-background.png";
    Spawn<ActionManager>();  // the download's retries wait on it
    counter->Init(item, true);
    ASSERT_TRUE(StepUntil([&] { return !counter->background->Owner()->IsActiveSelf(); }, 60));
    EXPECT_EQ(counter->background->sprite, nullptr);
}

}  // namespace
