/*
 * Checks the shelf of recorded videos, the enlarging of a tile while its video is shared, and the
 * subtitles. The fixture builds a shelf from templates, points it at a capture folder inside the
 * test's data folder and fills that folder with small fake files. Tests then load the shelf, or
 * dispatch the event of a saved recording, and look at which slots exist and which of them hold
 * tiles. The enlarging tests add an expand manager beside the shelf and follow one tile to its
 * container and back.
 */
#include "content/config/content_items_config.h"
#include "engine/base/setting.h"
#include "engine/media/video_player.h"
#include "engine/storage/files.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menu/videos/subtitle_displayer.h"
#include "menu/videos/ui_video_memories.h"
#include "sections_fixture.h"

using namespace Brisko;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

class VideosTest : public Testing::SectionsTest {
protected:
    // The root stays inactive until the shelf has its list, folder and prefabs, so the shelf is
    // not switched on half wired. Init comes last and hands over the dispatcher through which the
    // shelf hears of new recordings.
    VideosTest() {
        const auto root = Box(canvas, {720, 500});
        root->SetActive(false);
        shelf = root->Add<UIVideoMemoriesManager>();
        shelf->carouselList = SceneObject::Create("Strip", root);
        shelf->captureFolder = dataFolder.Path() / "Captures";
        // The templates nest: the container's template sets the templates for its placeholder and
        // its tile, so one prefab brings the whole slot with it.
        shelf->containerPrefab = Template<UIVideoMemoriesContainer>([](const Ref<SceneObject>& at) {
            const auto slot = SceneObject::Create("Slot", at);
            slot->SetSizeDelta({300, 400});
            auto container = slot->Add<UIVideoMemoriesContainer>();
            container->emptyIconPrefab = Template<>([](const Ref<SceneObject>& in) { return Box(in, {300, 400}); });
            container->iconPrefab = Template<UIVideoMemoriesIcon>([](const Ref<SceneObject>& in) {
                const auto object = Box(in, {300, 400});
                auto icon = object->Add<UIVideoMemoriesIcon>();
                icon->mediaPlayer = object->Add<VideoPlayer>();
                icon->displayUGUI = object->Add<RawImage>();
                icon->processingImage = SceneObject::Create("Processing", object);
                icon->dateText = SceneObject::Create("Date", object)->Add<Text>();
                return icon;
            });
            return container;
        });
        root->SetActive(true);
        shelf->Init(item, dispatcher);
    }

    /// Files that are no real videos: the shelf lists them all the same, and must live with them.
    void Record(int count) {
        fs::create_directories(shelf->captureFolder);
        for (int i = 0; i < count; ++i) {
            // The counter runs on over calls, so a second batch never reuses a name: Record(1) and
            // then Record(2) give round0, round1 and round2.
            const auto path = shelf->captureFolder / ("round" + std::to_string(recorded++) + ".mp4");
            WriteFileAtomically(path, std::string("not a video"));
            // Files written in quick succession could share a timestamp, so each is dated a second
            // later than its number: the counter has already moved on, and round0 gets one second
            // from now, round9 ten. That makes the order of the newest first certain.
            fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(recorded));
        }
    }

    // Goes by the slot's index, not by the video: a slot stays in the list when it holds no tile,
    // and is merely left out here.
    std::vector<int> SlotsWithTiles() const {
        std::vector<int> held;
        for (int i = 0; i < static_cast<int>(shelf->Slots().size()); ++i) {
            if (shelf->Slots()[static_cast<std::size_t>(i)]->Icon()) held.push_back(i);
        }
        return held;
    }

    ContentItem item = std::make_shared<ContentItemsConfigItem>();
    Ref<UIVideoMemoriesManager> shelf;
    int recorded = 0;
};

TEST_F(VideosTest, OnlyTheSlotsAroundTheStripHoldTiles) {
    Record(10);
    shelf->OnLoaded();
    EXPECT_EQ(shelf->Slots().size(), 10u);
    // The root is 720 wide and a slot 300, so fewer than three slots fit side by side; the tiles
    // expected here and below include neighbours kept ready outside the view.
    EXPECT_THAT(SlotsWithTiles(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(shelf->Videos().front().filename(), "round9.mp4");  // the newest first

    // The strip moves on in steps of a tenth, as under a finger, so tiles are taken and given up
    // along the way. At the end slots 0 to 2 must have let go of theirs.
    for (const float position : {0.15f, 0.25f, 0.35f, 0.45f, 0.55f}) shelf->ScrollRectMoved({position, 0});
    EXPECT_THAT(SlotsWithTiles(), ElementsAre(3, 4, 5, 6, 7, 8));
    StepSeconds(1);  // the damaged files fail to play, and the shelf stays
    log.Take(LogKind::Error);
    EXPECT_EQ(shelf->Slots().size(), 10u);
}

// Follows the number of slots through the life of the shelf: two without a video, one for the
// first recording, three after two more, two after a deletion, and the preview again once the last
// video is gone.
TEST_F(VideosTest, DeletingAndRecordingRebuildTheShelf) {
    shelf->OnLoaded();
    EXPECT_EQ(shelf->Slots().size(), 2u);  // the preview and its placeholder
    EXPECT_TRUE(shelf->Slots()[0]->Icon() && shelf->Slots()[0]->Icon()->IsPreview());

    Record(1);
    dispatcher->Dispatch(RecordingEvent(RecordingEvent::VIDEO_SAVED));
    // The new slots are looked at after a frame, not straight after the event.
    StepFrames();
    ASSERT_EQ(shelf->Slots().size(), 1u);
    Record(2);
    shelf->Init(item, dispatcher);  // a rebuilt menu hears of a recording once
    dispatcher->Dispatch(RecordingEvent(RecordingEvent::VIDEO_SAVED));
    StepFrames();
    ASSERT_EQ(shelf->Slots().size(), 3u);

    // Deletes the middle one of three, so the last video has to move up: the tiles must then sit
    // in slots 0 and 1 without a gap.
    shelf->OnDeleteButtonClicked(shelf->Slots()[1]->Icon());
    StepFrames();
    EXPECT_EQ(shelf->Videos().size(), 2u);
    EXPECT_THAT(SlotsWithTiles(), ElementsAre(0, 1));
    // No frame passes between the two deletions, so slot 0 must already hold the other video's
    // tile when it is asked for the second time.
    for (int i = 0; i < 2; ++i) shelf->OnDeleteButtonClicked(shelf->Slots()[0]->Icon());
    StepFrames();
    EXPECT_TRUE(shelf->Slots()[0]->Icon()->IsPreview());
    log.Take(LogKind::Error);
}

TEST_F(VideosTest, ATileIsDatedByItsFileInTheMenusLanguage) {
    using namespace std::chrono;
    const auto at = [](year_month_day day) {  // noon in universal time: the same day from UTC-12 to UTC+11
        // The file clock may count from another epoch than the system clock, so the time is
        // converted rather than its number reused.
        return file_clock::from_sys(sys_seconds(sys_days(day) + hours(12)));
    };
    // The day is padded to two digits, and the month comes before it in Spanish too; only the
    // month's name follows the language.
    EXPECT_EQ(UIVideoMemoriesIcon::FormatDate(at(2026y / March / 1), Language::ENGLISH), "March 01, 2026");
    EXPECT_EQ(UIVideoMemoriesIcon::FormatDate(at(2025y / December / 31), Language::SPANISH), "diciembre 31, 2025");
}

TEST_F(VideosTest, ATapSharesTheVideoWhileItIsEnlarged) {
    Engine::Settings::Set("desktop.share-folder", (dataFolder.Path() / "Shared").string());
    const auto expander = SceneObject::Create("Expand", canvas);
    expander->SetActive(false);
    // Added while its object is inactive, so that its container is set before it is switched on.
    // Nothing hands it to the shelf, which has to find it when a video is shared.
    const auto expand = expander->Add<UIVideoMemoriesExpandManager>();
    expand->container = SceneObject::Create("Middle", canvas);
    expander->SetActive(true);
    Record(1);
    shelf->OnLoaded();
    const auto tile = shelf->Slots()[0]->Icon();
    // Drops the events of the loading, since the check further down compares the whole list.
    TakeEvents();

    shelf->OnShareVideoSelected(tile);
    EXPECT_EQ(expand->Enlarged(), tile);
    EXPECT_EQ(tile->Owner()->Parent(), expand->container);
    StepFrames(3);
    Input::FeedKeyDown(Key::Escape);  // the player leaves the share sheet
    Input::FeedKeyUp(Key::Escape);
    EXPECT_TRUE(StepUntil([&] { return !expand->Enlarged(); }, 5));
    EXPECT_THAT(TakeEvents(), ElementsAre("VIDEO_MEMORY_SELECTED", "VIDEO_MEMORY_DESELECTED"));
    // Enlarging moves the tile itself to another parent, not a copy, so it must return to the very
    // slot it came from.
    EXPECT_EQ(tile->Owner()->Parent(), shelf->Slots()[0]->Owner());

    fs::remove(tile->VideoPath());
    shelf->OnShareVideoSelected(tile);  // gone meanwhile
    // With the file gone the call must stop before the tile is selected: not even the first event
    // of the pair is sent.
    EXPECT_THAT(TakeEvents(), testing::IsEmpty());
    log.Take(LogKind::Error);
}

// The enlarged tile hangs below the canvas's container, not below its slot, so destroying the
// shelf doesn't take it along. The tile must go when the expand manager is done with it and finds
// no slot to return to.
TEST_F(VideosTest, AShelfTornDownWhileATileIsEnlargedLeavesNoTileBehind) {
    Engine::Settings::Set("desktop.share-folder", (dataFolder.Path() / "Shared").string());
    const auto expand = Spawn<UIVideoMemoriesExpandManager>();
    expand->container = SceneObject::Create("Middle", canvas);
    Record(1);
    shelf->OnLoaded();
    const auto tile = shelf->Slots()[0]->Icon();
    shelf->OnShareVideoSelected(tile);
    ASSERT_EQ(expand->Enlarged(), tile);
    TakeEvents();

    shelf->Owner()->Destroy();  // a meeting began and the menu was built anew
    StepFrames(3);
    Input::FeedKeyDown(Key::Escape);
    Input::FeedKeyUp(Key::Escape);
    EXPECT_TRUE(StepUntil([&] { return !expand->Enlarged(); }, 5));
    EXPECT_THAT(TakeEvents(), ElementsAre("VIDEO_MEMORY_DESELECTED"));
    StepFrames();
    // A reference tests as false once its object is destroyed; the frame before lets that
    // destruction happen.
    EXPECT_FALSE(tile);
    log.Take(LogKind::Error);
}

TEST_F(VideosTest, SubtitlesShowEachLineInTurnAndHideTheBoxBetween) {
    const auto object = Box(canvas, {600, 100});
    const auto box = Box(object, {600, 100});
    auto subtitles = object->Add<SubtitleDisplayer>();
    subtitles->text = SceneObject::Create("Line", box)->Add<Text>();
    subtitles->textEng = "1\n00:00:00,500 --> 00:00:01,000\nPhone up\n\n2\n00:00:02,000 --> 00:00:02,500\nTilt\n";
    // The Spanish text has a line of its own for the same time, so a wrong choice of language
    // would show up as "Arriba".
    subtitles->textSpa = "1\n00:00:00,500 --> 00:00:01,000\nArriba\n";
    subtitles->Show();
    subtitles->Begin();
    std::vector<std::string> seen;
    // Forty steps of a tenth make four seconds, well past the last line's end at 2.5; the bound
    // keeps the loop from running on if the subtitles never finish.
    for (int frame = 0; frame < 40 && subtitles->IsPlaying(); ++frame) {
        StepSeconds(0.1f);
        const std::string line = box->IsActiveSelf() ? subtitles->text->text : "-";
        // Notes a line only when it differs from the last one noted. The hidden box counts as "-":
        // until 0.5 s, from 1 to 2 s, and after 2.5 s.
        if (seen.empty() || seen.back() != line) seen.push_back(line);
    }
    EXPECT_THAT(seen, ElementsAre("-", "Phone up", "-", "Tilt", "-"));
    EXPECT_FALSE(subtitles->IsPlaying());
    EXPECT_FALSE(subtitles->text->Owner()->IsActiveSelf());
}

}  // namespace
