#include <cstdlib>
#include <sstream>
#include <thread>

#include "engine/base/time.h"
#include "engine/device/desktop.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"
#include "engine/device/system_dialog.h"
#include "engine/media/web_cam_texture.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "support/scenario_player.h"
#include "support/world_test.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class DialogTest : public Testing::WorldTest {
protected:
    DialogTest() {
        Settings::Set(cameraSetting.Key(), "none");
        Settings::Set(Desktop::portalBusSetting.Key(), "none");
    }

    void Play(const std::string& script) { player.Play(script); }

    std::ostringstream output;
    Testing::ScenarioPlayer player{output};
    Testing::TemporaryFolder home;
    std::vector<std::string> pictures;
    Desktop::PictureCallback notePicture =
        Unowned([this](const std::optional<fs::path>& file) { pictures.push_back(file.value_or("nothing")); });
};

struct Bystander final : Component {
    void Update() override { sawBackKey |= Input::WasKeyReleased(Key::Escape); }
    void OnFocus(bool hasFocus) override { focus.emplace_back(hasFocus, Permissions::IsGranted(Permissions::camera)); }

    bool sawBackKey = false;
    std::vector<std::pair<bool, bool>> focus;  // and whether the camera was granted by then
};

}  // namespace

TEST_F(DialogTest, APermissionRequestInterruptsTheGameAndOnlyAGrantIsRemembered) {
    const auto bystander = Spawn<Bystander>();
    const std::vector<std::string> wanted = {Permissions::camera, Permissions::readMediaImages,
                                             Permissions::readMediaVideo};
    Permissions::Request(wanted);
    Permissions::Request(wanted);
    Play("wait \"your camera and your photos and videos?\"\nfocus off\nfocus on\nstep 1");
    EXPECT_EQ(Time::GameTime(), 0);
    Play("key escape\nabsent \"Allow\"\nstep 0.1");
    EXPECT_GT(Time::GameTime(), 0);
    EXPECT_FALSE(bystander->sawBackKey);

    Permissions::Request(wanted);
    Play("tap \"Allow\"");
    EXPECT_EQ(bystander->focus,
              (decltype(bystander->focus){{false, false}, {true, false}, {false, false}, {true, true}}));

    Relaunch();
    EXPECT_TRUE(Permissions::IsGranted(Permissions::readExternalStorage));
    EXPECT_FALSE(Permissions::IsGranted(Permissions::recordAudio));
    Settings::Set("permissions.camera", false);
    Permissions::Request(wanted);
    EXPECT_FALSE(Permissions::IsGranted(Permissions::camera));
    EXPECT_TRUE(world->HasFocus());
}

/// Sets an environment variable for as long as it lives.
class Environment {
public:
    Environment(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        ::setenv(name, value.c_str(), 1);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() { before ? ::setenv(name, before->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> before;
};

TEST_F(DialogTest, ThePickerWalksFoldersBelowItsTopAndReportsOnce) {
    fs::create_directory(home / "Holiday");
    WriteFileAtomically(home / "Holiday/beach.JPG", EncodeJpeg({64, 48, Bytes(64 * 48 * 4, 200)}));
    WriteFileAtomically(home / "Holiday/broken.png", "no picture");
    WriteFileAtomically(home / "Holiday/notes.txt", "");
    fs::create_directory_symlink("/", home / "Everything");
    fs::create_directory_symlink(home / "Holiday", home / "Trip");
    Settings::Set("desktop.pictures-folder", home.Path().string());

    Desktop::PickPicture(notePicture);
    EXPECT_TRUE(Desktop::IsPickingPicture());
    Play("wait \"Holiday\" 1\nwait \"Trip\" 0\nabsent \"Everything\"\nabsent \"Up\"");
    Play("tap \"Holiday\"\nstep 0.2\nabsent \"notes\"\nwait \"Up\" 0\ntap \"beach.JPG\"");
    EXPECT_FALSE(Desktop::IsPickingPicture());
    Desktop::PickPicture(notePicture);
    Play("tap \"Cancel\"");
    EXPECT_THAT(pictures, testing::ElementsAre(home / "Holiday/beach.JPG", "nothing"));
}

TEST_F(DialogTest, ThePickerOpensInThePlayersPicturesAndClimbsNoHigherThanTheirHome) {
    fs::create_directories(home / "Photos/Old");
    const Environment homeFolder("HOME", home.Path().string());
    const Environment pictureFolder("XDG_PICTURES_DIR", (home / "Photos").string());
    Desktop::PickPicture(notePicture);
    Play("wait \"Photos\" 1\nwait \"Old\" 0\ntap \"Up\"\nstep 0.2\nwait \"Photos\" 0\nabsent \"Up\"\ntap \"Cancel\"");
    EXPECT_THAT(pictures, testing::ElementsAre("nothing"));
}

TEST_F(DialogTest, APhotoIsTheCamerasPictureOrNothingWithoutOne) {
    Desktop::TakePhoto(notePicture);
    Play("wait \"No camera\"\ntap \"OK\"");
    EXPECT_EQ(Device::ApiLevel(), 25);

    const std::string video = home / "red.mp4";
    ASSERT_EQ(std::system(("ffmpeg -v error -f lavfi -i color=red:s=64x48:d=1 " + video).c_str()), 0);
    Settings::Set(cameraSetting.Key(), video);
    Desktop::TakePhoto(notePicture);
    Play("step 0.5\ntap \"Take photo\"");

    ASSERT_THAT(pictures, testing::ElementsAre("nothing", testing::_));
    const Picture photo = DecodePicture(ReadFile(pictures[1]));
    EXPECT_EQ(photo.width, 64);
    EXPECT_GT(photo.rgba[0], photo.rgba[1] + 200);
}

TEST_F(DialogTest, SharingCopiesUnderAFreeNameAndCallsBackEvenWhenItFails) {
    int calls = 0;
    const Callback<> count = Unowned([&calls] { ++calls; });
    Settings::Set(Desktop::shareFolderSetting.Key(), (home / "Videos/Brisko").string());
    WriteFileAtomically(dataFolder / "round.mp4", "film");

    // The sheet names the folder as a person does, not by a path of the machine's.
    for (const char* answer : {"tap \"Done\"", "key escape"}) {
        Desktop::Share(dataFolder / "round.mp4", "../Our round!", count);
        Play("wait \"Your video is in Videos › Brisko\"\nabsent \"/\"\n" + std::string(answer));
    }
    EXPECT_EQ(ReadTextFile(home / "Videos/Brisko/Our round!.mp4"), "film");
    EXPECT_EQ(ReadTextFile(home / "Videos/Brisko/Our round! (2).mp4"), "film");

    // A long round's film is longer than any file that is read whole.
    const auto film = dataFolder / "long round.mp4";
    WriteFileAtomically(film, "film");
    fs::resize_file(film, longestFile + 1);  // sparse: it takes no room
    Desktop::Share(film, "Long", count);
    Play("tap \"Done\"");
    EXPECT_EQ(fs::file_size(home / "Videos/Brisko/Long.mp4"), longestFile + 1);

    // Every file system takes the name: no separators, control characters, dots or names kept for devices.
    const struct {
        const char* name;
        const char* kept;
    } names[] = {
        {"Party: Night? 2026-12-29 19-05", "Party Night 2026-12-29 19-05.mp4"},
        {"  a\tb\x7f|c<d>e*f.g  ", "abcdefg.mp4"},
        {"CON", "CON_.mp4"},
        {"...", "round.mp4"},
    };
    for (const auto& [name, kept] : names) {
        Desktop::Share(dataFolder / "round.mp4", name, count);
        Play("tap \"Done\"");
        EXPECT_TRUE(fs::exists(home / "Videos/Brisko" / fs::u8path(kept))) << name;
    }

    SystemDialog::Style().speaksSpanish = Unowned([] { return true; });
    Desktop::Share(dataFolder / "missing.mp4", "", count);
    Play("wait \"No se pudo\"\ntap \"OK\"");
    EXPECT_EQ(calls, 8);
}

TEST_F(DialogTest, ABurstOfAddressesStartsOneOpenerAtATimeForTheNewestOfThem) {
    // The opener notes its address, then runs until it is let go (a minute at most), as a browser that it has become,
    // and notes the address again as it ends.
    WriteFileAtomically(home / "opener",
                        "#!/bin/sh\necho \"$1\" >>\"$0.log\"\ni=0\nwhile [ ! -e \"$0.go\" ] && [ $i -lt 1200 ]; do "
                        "sleep 0.05; i=$((i+1)); done\necho \"$1\" >>\"$0.ended\"\n");
    fs::permissions(home / "opener", fs::perms::owner_all);
    Settings::Set(Desktop::openerSetting.Key(), (home / "opener").string());
    const auto noted = [&](const char* name) { return fs::exists(home / name) ? ReadTextFile(home / name) : ""; };
    const auto waitFor = [&](const std::string& wanted, const char* name = "opener.log") {
        for (int tries = 0; tries < 3000 && noted(name) != wanted; ++tries) {
            StepFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return noted(name);
    };

    // The openers run on the real clock. An opener starts in the call that asks for it and logs as it starts, so
    // the log says what was started, whenever the processes get to run; the times around the first call bound the
    // moment the openers noted for it.
    const auto startedOpeners = [&] {
        return std::ranges::count_if(log.Take(LogKind::Log),
                                     [](const std::string& line) { return line.starts_with("Opening "); });
    };
    using Clock = std::chrono::steady_clock;
    const auto beforeFirst = Clock::now();
    Desktop::OpenUrl("https://a.example/first");
    const auto afterFirst = Clock::now();
    EXPECT_EQ(startedOpeners(), 1);
    for (int i = 0; i < 1000; ++i) Desktop::OpenUrl(Format("https://a.example/{0}", i));
    // Step on until the gap between two openers has surely passed as the openers see it; the first one still runs
    // and has not handed its address on, so the newest address must keep waiting.
    const auto gap = std::chrono::seconds(1), handOver = std::chrono::seconds(10);
    while (Clock::now() - afterFirst < gap + std::chrono::milliseconds(100)) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    StepFrames(2);
    // A machine stalled past the hand-over would rightly start the next opener by now; only then it proves nothing.
    if (Clock::now() - beforeFirst < handOver) {
        EXPECT_EQ(startedOpeners(), 0);
    }
    EXPECT_EQ(waitFor("https://a.example/first\n"), "https://a.example/first\n");

    WriteFileAtomically(home / "opener.go", "");
    const std::string both = "https://a.example/first\nhttps://a.example/999\n";
    EXPECT_EQ(waitFor(both), both);
    const auto secondSeen = Clock::now();
    const auto infos = log.Take(LogKind::Log);
    EXPECT_TRUE(std::ranges::any_of(
        infos, [](const std::string& line) { return line.find("newest of 1000") != std::string::npos; }));

    // Nothing else of the burst is left to open: once both openers have ended and the gap after the second has
    // passed, the next opener could start at once, and the next address asked for is the one it opens.
    EXPECT_EQ(waitFor(both, "opener.ended"), both);
    while (Clock::now() - secondSeen < gap + std::chrono::milliseconds(100)) {
        StepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    StepFrames(2);
    Desktop::OpenUrl("https://a.example/after");
    const std::string all = both + "https://a.example/after\n";
    EXPECT_EQ(waitFor(all), all);
}

TEST_F(DialogTest, OnlyWebAndMailAddressesReachTheOpenerAndNoShellSeesThem) {
    WriteFileAtomically(home / "opener", "#!/bin/sh\nprintf '%s|' \"$@\" >\"$0.part\" && mv \"$0.part\" \"$0.log\"");
    fs::permissions(home / "opener", fs::perms::owner_all);
    Settings::Set(Desktop::openerSetting.Key(), (home / "opener").string());

    for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh"}) Desktop::OpenUrl(url);
    EXPECT_EQ(log.Take(LogKind::Error).size(), 3);
    Desktop::OpenUrl("https://a.example/$(id); b");
    for (int tries = 0; tries < 3000 && !fs::exists(home / "opener.log"); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadTextFile(home / "opener.log"), "https://a.example/$(id); b|");
}
