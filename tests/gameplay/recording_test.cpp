/*
 * Films whole rounds through the real card layer and checks which files, events and result flags
 * come of them. The RecordingTest constructor first makes a short film and sets it as the camera;
 * a test then plays to the first card, lets the round end or leaves it, and looks into the
 * captures folder. Videos are finished in the background, so the tests step time before they count
 * files. PhotoEventRecordingTest adds a deck that asks for a name first and closes its video with
 * an end card.
 */
#include "content/config/event_config.h"
#include "content/decks/event_game_deck_details.h"
#include "content/images/apng_utils.h"
#include "engine/base/setting.h"
#include "engine/media/movie_capture.h"
#include "engine/render/render_texture.h"
#include "engine/storage/picture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "gameplay/debug_settings.h"
#include "gameplay/gameplay_sub_states.h"
#include "gameplay/ui_card.h"
#include "gameplay/ui_card_manager.h"
#include "gameplay/ui_card_screens.h"
#include "gameplay/ui_result_screen.h"
#include "gameplay_fixture.h"
#include "product/product_events.h"
#include "support/game_player.h"  // the round's real layer comes from the game's templates
#include "support/program_output.h"
#include "support/screen_camera.h"

namespace Testing {
namespace {

// Lists the finished videos of a folder. A missing folder counts as empty, since iterating over it
// would throw, and names that begin with a dot are passed over. The order of the entries is
// unspecified, so callers use the count or a single entry.
std::vector<std::filesystem::path> Videos(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    if (!std::filesystem::exists(folder)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".mp4" && !entry.path().filename().string().starts_with('.')) {
            found.push_back(entry.path());
        }
    }
    return found;
}

constexpr Color cameraGreen = Color::FromRgb(0x20C060);

/// A device with a camera, all permissions, and a short green film standing in for the camera.
class RecordingTest : public GameplayTest {
protected:
    // The film has to exist before the "camera" setting can name it, so it is made here, ahead of
    // any round.
    RecordingTest() : GameplayTest(true) {
        const auto deck = MakeDeck("com.brisko.Animals", {"Cat", "Dog", "Owl", "Yak", "Emu", "Elk", "Ant", "Bee"});
        // Seconds. A round this short ends well within the ten seconds the tests wait for the
        // results.
        deck->customRoundLength = 5;
        Settings::Set("camera", FilmCamera().string());
        Settings::Set("device.api-level", std::int64_t{33});
        for (const char* key : {"permissions.camera", "permissions.microphone", "permissions.storage"}) {
            Settings::Set(key, true);
        }
        // The device starts upright, so the later tilt to landscape is a real change of position.
        Input::FeedOrientation(DeviceOrientation::Portrait);
        StepFrames();
    }

    // Renders an empty canvas with a green background into a texture and captures one second of
    // it. The checks are EXPECT rather than ASSERT because a fatal assertion can't be used in a
    // function that returns a value; if no file comes, the path is empty and the test has already
    // failed.
    std::filesystem::path FilmCamera() {
        const auto film = std::make_shared<RenderTexture>(160, 120);
        const auto set = Spawn<Canvas>();
        set->camera = Spawn<OffscreenCamera>();
        set->camera->backgroundColor = cameraGreen;
        set->camera->SetTargetTexture(film);
        const auto capture = Spawn<MovieCapture>();
        capture->sourceTexture = film;
        capture->outputFolder = dataFolder / "camera";
        capture->recordMicrophone = false;
        EXPECT_TRUE(capture->StartCapture());
        StepSeconds(1);
        std::optional<std::string> path;
        // The callback writes to the local `path`, so the wait has to come before the return, and
        // `set`, to which the callback is bound, must live until that wait is over.
        capture->StopCapture(Bind(set, [&path](const std::string& finished) { path = finished; }));
        EXPECT_TRUE(StepUntil([&] { return path.has_value(); }));
        set->Owner()->Destroy();
        capture->Owner()->Destroy();
        return path.value_or("");
    }

    // Empty while the round has no inner state machine, so a comparison with a state's name simply
    // fails.
    std::string Current() const { return round->SubMachine() ? round->SubMachine()->CurrentStateName() : ""; }

    // Enters the round, tilts the device to start the countdown and waits for the first card. The
    // six seconds cover the countdown.
    void PlayToCards() {
        StartRound("com.brisko.Animals");
        Tilt(DeviceOrientation::LandscapeLeft);
        ASSERT_TRUE(StepUntil([&] { return Current() == "SHOW CARD"; }, 6));
    }

    ScreenCamera camera;
    // The camera's own film lies in the separate "camera" folder and so is not counted among the
    // round's videos.
    std::filesystem::path captures = dataFolder / "Captures";
};

TEST_F(RecordingTest, AFilmedRoundLeavesOneUprightVideoThatBecomesTheReplay) {
    PlayToCards();
    EXPECT_TRUE(Saw(RecordingEvent::RECORDING_STARTED));
    // One answer and the way back to landscape; after that the five seconds run out by themselves.
    Tilt(DeviceOrientation::FaceDown);
    Tilt(DeviceOrientation::LandscapeLeft);
    ASSERT_TRUE(StepUntil([&] { return Current() == "SHOW RESULTS"; }, 10));
    const auto results = components->Get<GameplaySessionResult>();
    // The results may open before the file is finished: both flags must hold at once, while the
    // video itself has twenty seconds to become ready.
    EXPECT_TRUE(results->hasReplay && results->videoExpected);
    ASSERT_TRUE(StepUntil([&] { return results->IsVideoReady(); }, 20));
    EXPECT_TRUE(Saw(RecordingEvent::VIDEO_SAVED));
    const auto videos = Videos(captures);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos.front(), std::filesystem::path(results->PreviewFileUrl()));
    // The picture is a landscape one, whatever the screen does, and holds the game's sound.
    EXPECT_EQ(ProgramOutput("ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=p=0 " +
                            videos.front().string()),
              "640,320\n");
    // ffprobe prints a codec name for each audio stream, so empty output would mean a silent file.
    EXPECT_NE(ProgramOutput("ffprobe -v error -select_streams a -show_entries stream=codec_name -of csv=p=0 " +
                            videos.front().string()),
              "");
    StepSeconds(1);
    camera.Shot("RoundReplay");

    // A tap on the replay shares it.
    Settings::Set("desktop.share-folder", (dataFolder / "shared").string());
    // Rows and the replay lie in the same list, so the replay is recognised by its component.
    const auto list = components->Get<UICardManager>()->resultScreen->resultEntryContainer;
    Ref<UIReplayPreview> replay;
    for (const auto& child : list->Children()) {
        if (const auto found = child->Get<UIReplayPreview>()) replay = found;
    }
    ASSERT_TRUE(replay);
    PointerEvent tap;
    // Down and up with the same unmoved event make a tap and not a drag.
    replay->OnPointerDown(tap);
    replay->OnPointerUp(tap);
    StepFrames();
    // The shared copy lands in the folder set above, once for one tap.
    EXPECT_EQ(Videos(dataFolder / "shared").size(), 1u);
}

TEST_F(RecordingTest, ARoundLeftEarlyLeavesNoFile) {
    PlayToCards();
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
    // Time enough for a file still being written in the background to turn up, so that an empty
    // folder means something.
    StepSeconds(3);
    EXPECT_TRUE(Videos(captures).empty());
    EXPECT_FALSE(Saw(RecordingEvent::VIDEO_SAVED));
}

TEST_F(RecordingTest, AVideoFinishedAfterTheNextRoundsRecordingBeganIsListedAllTheSame) {
    PlayToCards();
    recorder->StopRecording(false);  // its file is written in the background
    recorder->Init(gameData->GetDeckData("com.brisko.Animals"));
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_INSTRUCTION));  // the next round's recording begins
    ASSERT_TRUE(recorder->WillProduceVideo());
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));  // and is left, so it brings no file
    // No frame has been stepped since the first recording was stopped. With the list emptied here,
    // a VIDEO_SAVED seen below belongs to that first recording, as the second one is abandoned.
    TakeEvents();
    StepSeconds(3);
    EXPECT_TRUE(Saw(RecordingEvent::VIDEO_SAVED));
    // One file: the first round's video is kept and the abandoned one adds nothing.
    EXPECT_EQ(Videos(captures).size(), 1u);
}

TEST_F(RecordingTest, ARoundThatMayBeFilmedButHasNoCameraWaitsForNoVideo) {
    // Replaces the green film that the constructor set as the camera.
    Settings::Set("camera", std::string("none"));
    PlayToCards();
    ASSERT_TRUE(StepUntil([&] { return Current() == "SHOW RESULTS"; }, 10));
    StepSeconds(2);
    const auto results = components->Get<GameplaySessionResult>();
    // The two flags part here: `hasReplay` says that the round may be filmed, `videoExpected` that
    // a file is really on its way. Waiting on the first alone would never end.
    EXPECT_TRUE(results->hasReplay);
    EXPECT_FALSE(results->videoExpected);
    EXPECT_THAT(log.Take(LogKind::Error), testing::Contains("No front camera found!"));
    // Neither a replay that never comes nor an offer of a camera that is allowed already.
    const auto list = components->Get<UICardManager>()->resultScreen->resultEntryContainer;
    for (const auto& child : list->Children()) EXPECT_EQ(child->Name(), "Row");
    EXPECT_TRUE(Videos(captures).empty());
}

TEST_F(RecordingTest, TheDeveloperSwitchAgainstFilmingLeavesNoVideoAndNoWaitingReplay) {
    // Registered after the recorder was made, as the developer scene does.
    components->Register(Spawn<DebugSettings>());
    // The recorder therefore has to look the settings up when it records; a reference taken at its
    // creation would miss them.
    components->Get<DebugSettings>()->doNotRecord = true;
    PlayToCards();
    EXPECT_TRUE(Saw(RecordingEvent::RECORDING_STARTED));  // the camera runs; only the file is left out
    ASSERT_TRUE(StepUntil([&] { return Current() == "SHOW RESULTS"; }, 10));
    StepSeconds(2);
    EXPECT_FALSE(components->Get<GameplaySessionResult>()->videoExpected);
    EXPECT_THAT(log.Take(LogKind::Error),
                testing::Contains("RECORDING TERMINATED BECAUSE OF DebugSettings.doNotRecord OPTION"));
    const auto list = components->Get<UICardManager>()->resultScreen->resultEntryContainer;
    for (const auto& child : list->Children()) EXPECT_EQ(child->Name(), "Row");
    EXPECT_TRUE(Videos(captures).empty());
}

TEST_F(RecordingTest, TheFilmShowsTheEventCardsOfEitherEventGameInTheEventColour) {
    // Word for word, so a word in other letters is an ordinary card on film.
    const auto deck = gameData->GetDeckData("com.brisko.Animals");
    deck->cardColorEvent = ColorWrapper(Color::FromRgb(0xF0A020));
    // Reads the colour from the recorder's own card, the one that goes into the film.
    const auto film = [&] { return recorder->regularCard->colorOverlay->color; };
    for (const auto variant : {EventGameDeckDetails::State::PROGRESS_SIP, EventGameDeckDetails::State::TREASURE_HUNT}) {
        SCOPED_TRACE(static_cast<int>(variant));
        // Far apart, so that the round itself brings no event card.
        deck->progressGameDetails =
            variant == EventGameDeckDetails::State::TREASURE_HUNT
                ? std::make_shared<TreasureHuntDeckDetails>(variant, std::vector<std::string>{"Gold"}, 100, 100,
                                                            std::vector<ProgressEventSounds>{}, ImageMap{})
                : std::make_shared<EventGameDeckDetails>(variant, std::vector<std::string>{"Gold"}, 100, 100,
                                                         std::vector<ProgressEventSounds>{}, ImageMap{});
        PlayToCards();
        // Sends a card and reads the colour with no frame in between, so the recorder must
        // recolour its card while it handles the event.
        const auto show = [&](const std::string& text) {
            dispatcher->Dispatch(GameplayEvent(GameplayEvent::SHOW_NEW_CARD, std::make_shared<CardTextData>("", text)));
            return film();
        };
        const Color normal = show("Cat");
        // If both colours were the same, the comparisons below would prove nothing.
        ASSERT_NE(normal, deck->cardColorEvent.color);
        EXPECT_EQ(show("Gold"), deck->cardColorEvent.color);
        EXPECT_EQ(show("gold"), normal);
        // Back to the menu, with time to settle, so that the second variant enters a fresh round.
        dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
        StepSeconds(3);
    }
}

/// A photo-event deck whose video ends on a plain card for two seconds.
class PhotoEventRecordingTest : public RecordingTest {
protected:
    // Adds a second deck beside the animals of the base class. Its round length comes from the
    // event's settings and not from `customRoundLength`.
    PhotoEventRecordingTest() {
        const auto deck = MakeDeck("com.brisko.Winter", {"Sled", "Snow", "Mitten", "Scarf"});
        deck->eventDetails = std::make_shared<EventConfigItem>();
        deck->eventDetails->GameplayMode = "jarnick";
        EventGameplayModeSettings settings;
        settings.RoundLengthSeconds = 4;
        settings.ExportVideoEndCardDuration = endCardSeconds;
        deck->eventDetails->GameplayModeSettings = settings;
        auto card = Picture::Transparent(64, 36);
        // A pixel takes four bytes, red first and alpha last; 255 in both turns the transparent
        // picture into opaque red.
        for (std::size_t i = 0; i < card.rgba.size(); i += 4) card.rgba[i] = card.rgba[i + 3] = 255;
        deck->eventDetails->ExportVideoEndCard = APNGUtils::CreateAnimatedTexture(EncodePng(card), "end-card");
    }

    // Plays a photo-event round to its end. The round opens on the name screen; handing in a name
    // moves it on to the usual start, where the tilt begins the countdown. Twelve seconds cover
    // the countdown and the four seconds of play.
    void PlayToTimesUp() {
        StartRound("com.brisko.Winter");
        ASSERT_EQ(Current(), "JARNICK CONFIG");
        StepSeconds(1);
        components->Get<UICardManager>()->jarnickScreen->OnEndEditName("Ana");
        StepSeconds(1);
        Tilt(DeviceOrientation::LandscapeLeft);
        ASSERT_TRUE(StepUntil([&] { return Current() == "TIMES UP"; }, 12));
    }

    static constexpr float endCardSeconds = 2;
};

TEST_F(PhotoEventRecordingTest, TheVideoEndsOnTheEventsCard) {
    PlayToTimesUp();
    const auto results = components->Get<GameplaySessionResult>();
    ASSERT_TRUE(StepUntil([&] { return results->IsVideoReady(); }, 20));
    // The instruction, the countdown and the round, then the buzzer's tail and the end card.
    const double seconds = std::stod(
        ProgramOutput("ffprobe -v error -show_entries format=duration -of csv=p=0 " + results->PreviewFileUrl()));
    // The parts add up to 11 seconds, and 0.2 are allowed for rounding, so the video must be
    // longer than 10.8. There is no upper bound.
    EXPECT_GT(seconds, 1.5 + 3 + 4 + 0.5 + endCardSeconds - 0.2);

    // Its replay among the results is the photo event's own, in the taller festive frame.
    const auto list = components->Get<UICardManager>()->resultScreen->resultEntryContainer;
    // The replay may join the list some time after the video is ready, so it is waited for.
    ASSERT_TRUE(StepUntil([&] { return list->Find("Replay") != nullptr; }, 10));
    const auto frame = list->Find("Replay")->Find("Frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Size().y, 340);
}

TEST_F(PhotoEventRecordingTest, LeavingDuringTheEndCardKeepsNoFile) {
    PlayToTimesUp();
    StepSeconds(3);  // past the buzzer, into the end card
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::BACK_TO_MAIN_MENU));
    // Longer than the whole end card, so a file that was still coming would be there by now.
    StepSeconds(4);
    EXPECT_TRUE(Videos(captures).empty());
    EXPECT_FALSE(Saw(RecordingEvent::VIDEO_SAVED));
}

}  // namespace
}  // namespace Testing
