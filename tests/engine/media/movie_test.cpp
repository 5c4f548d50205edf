/*
 * Films a small two-coloured scene with sound, then checks the finished file with ffprobe and by
 * playing it back through the engine's own video player. The fixture paints a render texture that
 * MovieCapture reads, and Record steps the world until the capture reports its path, so later
 * steps work on a complete file. The other tests cover a cancelled capture and damaged files,
 * which must end in an error event and a logged error.
 */
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/media/movie_capture.h"
#include "engine/media/video_player.h"
#include "engine/render/render_texture.h"
#include "engine/storage/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/program_output.h"
#include "support/screen_camera.h"

namespace Engine {
namespace {

using Testing::LooksLike;
using Testing::ProgramOutput;

constexpr Color red{1, 0, 0};
constexpr Color blue{0, 0, 1};

// The order of the names is unspecified and names with a leading dot are included. A folder that
// does not exist makes the iterator throw, so the folder has to be there even where no file is
// expected.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

/// A film set: a render texture that shows red in its upper half and blue below, while a tone plays.
class MovieTest : public Testing::WorldTest {
protected:
    // Member initialisers run before this body, so film already exists when the camera takes it as
    // its target.
    MovieTest() {
        const auto set = Spawn<Canvas>();
        set->camera = Spawn<OffscreenCamera>();
        set->camera->backgroundColor = blue;
        set->camera->SetTargetTexture(film);
        const auto upper = SceneObject::Create("Upper", set->Owner());
        upper->SetAnchors({0, 0.5f}, {1, 1});
        upper->Add<Image>()->color = red;

        const auto tone = Spawn<AudioSource>();
        // One second of samples, the rate times the channels, so the clip must loop to sound
        // through a film of five seconds.
        tone->clip = std::make_shared<AudioClip>("Tone", AudioSamples(audioSampleRate * audioChannels, 8000));
        tone->loop = true;
        tone->Play();
    }

    /// Films for so long and returns the finished file's path.
    std::string Record(float seconds) {
        capture->sourceTexture = film;
        capture->outputFolder = folder;
        EXPECT_TRUE(capture->StartCapture());
        StepSeconds(seconds);
        // An unfinished film has a name with a leading dot; the plain name appears only once the
        // file is complete.
        for (const std::string& name : FileNames(folder)) EXPECT_TRUE(name.starts_with('.')) << name;

        std::optional<std::string> path;
        // Stopping does not finish the file at once: the path arrives through the callback in a
        // later step. If it never comes, the result is an empty text, which callers check before
        // they go on.
        capture->StopCapture(Bind(ear, [&path](const std::string& finished) { path = finished; }));
        EXPECT_TRUE(StepUntil([&] { return path.has_value(); }));
        return path.value_or("");
    }

    Testing::ScreenCamera camera;  // a renderer, so that the render texture is painted
    std::shared_ptr<RenderTexture> film = std::make_shared<RenderTexture>(160, 120);
    std::filesystem::path folder = dataFolder / "Captures";
    Ref<MovieCapture> capture = Spawn<MovieCapture>();
    std::shared_ptr<Object> ear = std::make_shared<Object>();
};

TEST_F(MovieTest, ACaptureIsH264AndAacOfItsLengthAndPlaysBackEightTimesOver) {
    const std::string path = Record(5);
    ASSERT_FALSE(path.empty());
    EXPECT_THAT(FileNames(folder), testing::ElementsAre(std::filesystem::path(path).filename()));
    // ffprobe prints one line per stream, such as h264,5.000000, which is split at the comma into
    // codec and seconds. Two entries in the map mean one picture and one sound stream.
    const std::string streams =
        ProgramOutput("ffprobe -v error -show_entries stream=codec_name,duration -of csv=p=0 " + path);
    std::istringstream lines(streams);
    std::map<std::string, double> durations;
    for (std::string line; std::getline(lines, line);) {
        const auto comma = line.find(',');
        durations[line.substr(0, comma)] = std::stod(line.substr(comma + 1));
    }
    ASSERT_EQ(durations.size(), 2u) << streams;
    EXPECT_NEAR(durations["h264"], 5, 0.1) << streams;
    EXPECT_NEAR(durations["aac"], 5, 0.1) << streams;

    std::vector<Ref<VideoPlayer>> players;
    std::vector<VideoEvent> events;
    for (int i = 0; i < 8; ++i) {
        const auto player = players.emplace_back(Spawn<VideoPlayer>());
        player->onEvent += Bind(ear, [&events](VideoEvent event) { events.push_back(event); });
        player->Open(path);
    }
    ASSERT_TRUE(StepUntil([&] { return std::ranges::all_of(players, [](auto& p) { return p->IsPlaying(); }); }, 2));
    for (const auto& player : players) {
        EXPECT_NEAR(player->Duration(), 5, 0.1);
        const auto& picture = *player->Picture();
        // The picture is 160 by 120 with y counted upwards, so y 90 lies in the red upper half and
        // y 30 in the blue lower one. LooksLike leaves room for what lossy coding does to a
        // colour.
        EXPECT_THAT(picture.GetPixel(80, 90), LooksLike(red));
        EXPECT_THAT(picture.GetPixel(80, 30), LooksLike(blue));
    }
    EXPECT_EQ(std::ranges::count(events, VideoEvent::ReadyToPlay), 8);

    // Half a second beyond the film's five, a looping player stands near 0.5 s, while one that
    // stopped would stand near 5. Going round again must send neither a second Started nor a
    // FinishedPlaying.
    StepSeconds(5.5f);
    EXPECT_EQ(std::ranges::count(events, VideoEvent::Started), 8);
    EXPECT_TRUE(players[0]->IsPlaying()) << "it loops";
    EXPECT_LT(players[0]->Position(), 1.5);
    EXPECT_EQ(std::ranges::count(events, VideoEvent::FinishedPlaying), 0);
}

TEST_F(MovieTest, ACancelledCaptureLeavesNoFile) {
    capture->sourceTexture = film;
    capture->outputFolder = folder;
    ASSERT_TRUE(capture->StartCapture());
    StepSeconds(0.5f);
    capture->CancelCapture();
    StepFrames();
    EXPECT_THAT(FileNames(folder), testing::IsEmpty());

    capture->sourceTexture = nullptr;
    EXPECT_FALSE(capture->StartCapture());
    log.Take(LogKind::Error);
}

TEST_F(MovieTest, ADamagedVideoIsAnErrorAndNoCrash) {
    const std::string whole = Record(1);
    ASSERT_FALSE(whole.empty());
    const Bytes bytes = ReadFile(whole);
    Bytes garbage(20000);
    // The remainder is below 251 and so fits a byte, and the pattern is the same on each run: 0,
    // 138, 25 and so on.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    const std::vector<Bytes> damaged = {{}, Bytes(bytes.begin(), bytes.begin() + 1000), garbage};

    for (const Bytes& content : damaged) {
        WriteFileAtomically(folder / "damaged.mp4", content);
        const auto player = Spawn<VideoPlayer>();
        bool failed = false;
        // Events after the error must not clear the flag, hence the or-assignment.
        player->onEvent += Bind(ear, [&failed](VideoEvent event) { failed |= event == VideoEvent::Error; });
        player->Open(folder / "damaged.mp4");
        EXPECT_TRUE(StepUntil([&] { return failed; }, 2)) << content.size() << " bytes";
        EXPECT_FALSE(player->IsOpen());
    }
    // One logged error for each damaged file, so three: a player may neither stay silent nor
    // report the same file twice.
    EXPECT_EQ(log.Take(LogKind::Error).size(), damaged.size());
}

}  // namespace
}  // namespace Engine
