/*
 * Checks how a launch is settled: options merged from the command line and a settings file,
 * folders refused as the data folder, one running instance that later launches pass their links
 * to, and an orientation taken from keys or an accelerometer. The option tests read a settings
 * file together with arguments and ask process-wide objects such as Application and Device what
 * took effect, so EndRun separates repeated readings within a test. The link tests play several
 * launches inside one process by constructing further SingleInstance objects on the same folder.
 * The tilt tests read their result back through Input.
 */
#include "engine/base/application.h"
#include "engine/base/run_local.h"
#include "engine/device/device.h"
#include "engine/device/main_loop.h"
#include "engine/device/options.h"
#include "engine/device/single_instance.h"
#include "engine/device/tilt.h"
#include "engine/storage/files.h"
#include "support/world_test.h"

using namespace Engine;
using enum DeviceOrientation;

namespace {

class OptionsTest : public testing::Test {
protected:
    // Puts the program name and a --config path before the given arguments, so a test states just
    // what it varies. ReadOptions gives an empty optional after --help, where value() would throw,
    // so help is tested without this helper.
    Options Read(const std::string& settings, std::vector<std::string> arguments) {
        WriteFileAtomically(folder / "config.toml", settings);
        arguments.insert(arguments.begin(), {"brisko", "--config", folder / "config.toml"});
        return ReadOptions(arguments).value();
    }

    Testing::TemporaryFolder folder;
};

class TiltTest : public Testing::WorldTest {
protected:
    DeviceOrientation After(float seconds) {
        // Time passes in whole frames, with the keys updated after each step, so the returned
        // orientation is the one left by the last update.
        for (int i = 0; i < RoundToInt(seconds / Testing::frameSeconds); ++i) {
            StepFrames();
            keys.Update();
        }
        return Input::Orientation();
    }

    // Both events arrive before the next frame, so the key is already up at the next update; the
    // tilt must come from the press and outlast it.
    static void Tap(Key key) {
        Input::FeedKeyDown(key);
        Input::FeedKeyUp(key);
    }

    TiltKeys keys;
};

using LinkTest = Testing::WorldTest;

}  // namespace

TEST_F(OptionsTest, TheCommandLineHoldsOverTheSettingsFile) {
    // In TOML, keys after a table header belong to that table, so data-dir and size must stand
    // before [device]. Of these settings only data-dir is also given as an option, and the
    // option's value wins.
    const Options options = Read("data-dir = '/from/file'\nsize = '540x960'\n[device]\nmemory = 2000\ncountry = 'US'",
                                 {"brisko://action/scroll-to-store", "--data-dir", "/from/option"});
    EXPECT_EQ(Application::PersistentDataPath(), "/from/option");
    EXPECT_EQ(options.size, glm::ivec2(540, 960));
    EXPECT_EQ(options.link, "brisko://action/scroll-to-store");
    EXPECT_EQ(Device::SystemMemorySize(), 2000);
    EXPECT_EQ(Device::LocaleCountry(), "US");
}

TEST_F(OptionsTest, WhatIsWrongIsNamedInOneLine) {
    const auto assets = Application::PackagedAssetsPath();
    std::filesystem::create_directory(folder / "installed");
    // A .manifest marks a folder as holding the program's files. The last case names a folder
    // below it that does not exist, so the rule must hold before anything is created there.
    WriteFileAtomically(folder / "installed/.manifest", "fonts/body.ttf\n");
    const std::tuple<const char*, std::vector<std::string>, const char*> cases[] = {
        {"", {"--colour"}, "--colour"},
        {"", {"--size", "960x540"}, "--size"},
        {"", {"--size"}, "--size"},
        {"", {"--camera", "/no/such/device"}, "--camera"},
        {"", {"https://example.org"}, "https://example.org"},
        {"size = 'big'", {}, "size"},
        {"[device]\nmemroy = 1", {}, "device.memroy"},
        {"device.memory = 'much'", {}, "device.memory"},
        {"\nbroken", {}, "config.toml:2"},
        {"", {"--data-dir", "/"}, "--data-dir: '/' is the root or a folder just below it"},
        {"", {"--data-dir", "/tmp/"}, "just below it"},
        {"", {"--data-dir", "/tmp/../usr"}, "just below it"},
        {"", {"--data-dir", std::getenv("HOME") ? std::getenv("HOME") : "/"}, "--data-dir"},
        {"", {"--data-dir", "/dev/null"}, "is no folder"},
        {"data-dir = '/'", {}, "--data-dir"},
        {"", {"--data-dir", assets.string()}, "lies inside the program's assets"},
        {"", {"--data-dir", (assets / "content").string()}, "lies inside the program's assets"},
        {"", {"--data-dir", assets.parent_path().string() + "/"}, "holds the program's assets"},
        {"", {"--data-dir", (folder / "installed").string()}, "holds a .manifest"},
        {"", {"--data-dir", (folder / "installed/mine").string()}, "lies inside the program's files"},
    };
    for (const auto& [settings, arguments, named] : cases) {
        EndRun();
        const auto isNamed = testing::AllOf(testing::HasSubstr(named), testing::Not(testing::HasSubstr("\n")));
        EXPECT_THAT([&] { Read(settings, arguments); },
                    testing::Throws<Error>(testing::Property(&Error::Message, isNamed)));
    }
}

TEST_F(OptionsTest, TheUsualDataFolderIsHeldToTheSameRules) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer that getenv returned, so the text is copied before the
    // loop changes the variable. Afterwards saved just tells whether the variable was set at all.
    const std::string before = saved ? saved : "";
    const auto assets = Application::PackagedAssetsPath();
    for (const auto& [dataHome, rule] : {std::pair{assets, "lies inside the program's assets"},
                                         {folder / "installed", "lies inside the program's files"}}) {
        EndRun();
        std::filesystem::create_directories(folder / "installed");
        WriteFileAtomically(folder / "installed/.manifest", "fonts/body.ttf\n");
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        // No folder is named in the arguments, so the refused one is derived from XDG_DATA_HOME.
        // The message must contain that folder's name, the broken rule and the option that chooses
        // another.
        EXPECT_THAT([&] { ReadOptions({"brisko"}); },
                    testing::Throws<Error>(testing::Property(
                        &Error::Message, testing::AllOf(testing::HasSubstr("com.norvane.brisko"),
                                                        testing::HasSubstr(rule), testing::HasSubstr("--data-dir")))));
        // Naming one is the way out.
        EXPECT_TRUE(ReadOptions({"brisko", "--data-dir", (folder / "mine").string()}));
    }
    // A variable that was not set is removed again, since an empty value is a different state from
    // none.
    saved ? ::setenv("XDG_DATA_HOME", before.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    EndRun();
    EXPECT_TRUE(ReadOptions({"brisko"}));
}

TEST_F(OptionsTest, AToolListsAndTakesOnlyTheOptionsItUses) {
    const std::vector<ExtraOption> own = {{"COMMAND", "what to do"}};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadOptions({"brisko-tool", "--help"}, own, "Tools.", GameOptions::SettingsOnly));
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* listed : {"COMMAND", "--config", "--ca-file", "--help", "--version"}) {
        EXPECT_THAT(help, testing::HasSubstr(listed));
    }
    for (const char* unlisted : {"LINK", "--data-dir", "--content", "--meeting", "--camera", "--size", "--scene"}) {
        EXPECT_THAT(help, testing::Not(testing::HasSubstr(unlisted)));
    }
    // A settings file may give this same size, as the first test shows; here the option itself is
    // refused because of SettingsOnly.
    EXPECT_ERROR(ReadOptions({"brisko-tool", "pack", "--size", "540x960"}, own, "Tools.", GameOptions::SettingsOnly),
                 InvalidArgument);
    EXPECT_EQ(ReadOptions({"brisko-tool", "pack"}, own, "Tools.", GameOptions::SettingsOnly)->extras.at("COMMAND"),
              "pack");
}

TEST(SingleInstance, LaterLaunchesHandOverTheirLinksUntilTheFirstEnds) {
    const Testing::TemporaryFolder temporary;
    // With 200 characters in the folder's name, the path of the .links socket is longer than the
    // 108 bytes that a Linux socket address has room for, and the hand-over must work all the
    // same.
    const auto folder = temporary / std::string(200, 'x');
    {
        const SingleInstance first(folder, "brisko://own");
        EXPECT_TRUE(first.IsFirst());
        EXPECT_FALSE(SingleInstance(folder, "brisko://a").IsFirst());
        EXPECT_FALSE(SingleInstance(folder, "").IsFirst());
        EXPECT_TRUE(SingleInstance(temporary / "other", "").IsFirst());
        // Links come out in the order they were handed over. An empty text means that a launch
        // came without a link, nullopt that nothing is waiting; the first instance's own link is
        // not among them.
        EXPECT_EQ(first.Receive(), "brisko://a");
        EXPECT_EQ(first.Receive(), "");
        EXPECT_EQ(first.Receive(), std::nullopt);
        EXPECT_TRUE(std::filesystem::is_socket(folder / ".links")) << "the later launches leave the first's socket";
    }
    // symlink_status does not follow links, so a leftover symbolic link counts as present even if
    // its target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / ".links"))) << "the first takes it";
    EXPECT_TRUE(SingleInstance(folder, "").IsFirst());
}

TEST_F(LinkTest, OfTheLinksHandedOverBetweenTwoFramesTheGameIsToldOnlyTheNewest) {
    const SingleInstance first(dataFolder / "game", "");
    std::vector<std::string> delivered;
    Device::Attached().onLink += Unowned([&delivered](const std::string& link) { delivered.push_back(link); });
    std::vector<std::string> newest;
    for (int frame = 0; frame < 20; ++frame) {
        // Each temporary is a whole launch that ends with its statement. Eight come before each
        // delivery, so of 160 links the game hears 20, those ending in /7.
        for (int i = 0; i < 8; ++i) SingleInstance(dataFolder / "game", Format("brisko://{0}/{1}", frame, i));
        newest.push_back(Format("brisko://{0}/7", frame));
        EXPECT_TRUE(DeliverLinks(first));
    }
    EXPECT_EQ(delivered, newest);

    SingleInstance(dataFolder / "game", "");  // a launch without a link only brings the game to the front
    EXPECT_TRUE(DeliverLinks(first));
    EXPECT_FALSE(DeliverLinks(first));
    EXPECT_EQ(delivered.size(), newest.size());
}

TEST_F(TiltTest, KeysTiltLongEnoughToCountAndReturn) {
    Device::Wants().contentIsSideways = true;
    // After 0.1 s a tilt is too young to be reported, so Portrait still stands. The later tap
    // shows both ends: FaceDown after 0.2 s, and back to LandscapeLeft by 0.4 s.
    Tap(Key::Down);
    EXPECT_EQ(After(0.1f), Portrait);
    Tap(Key::Space);
    EXPECT_EQ(After(1), LandscapeLeft);
    Tap(Key::Down);
    EXPECT_EQ(After(0.2f), FaceDown);
    EXPECT_EQ(After(0.2f), LandscapeLeft);
    // Up is never released, so the tilt lasts through two seconds. Once the content is no longer
    // sideways, Portrait returns within 0.1 s although the key is still down.
    Input::FeedKeyDown(Key::Up);
    EXPECT_EQ(After(2), FaceUp);
    Device::Wants().contentIsSideways = false;
    EXPECT_EQ(After(0.1f), Portrait);
}

TEST_F(TiltTest, ASensorIsReadThroughItsMountingAndDoesNotFlicker) {
    const auto chip = dataFolder / "iio:device3";
    std::filesystem::create_directory(chip);
    EXPECT_FALSE(Accelerometer::Find(dataFolder.Path()));
    WriteFileAtomically(chip / "in_accel_z_raw", "0");
    // The matrix turns the chip a quarter about its z axis: raw y lies along the device's x axis,
    // so a raw (0, 980, 0) has to read as LandscapeLeft and not as Portrait.
    WriteFileAtomically(chip / "in_mount_matrix", "0, 1, 0; -1, 0, 0; 0, 0, 1\n");
    const auto sensor = Accelerometer::Find(dataFolder.Path());

    // The order matters, since each answer depends on the one before. With z at 720 of a total of
    // about 990 (0.73) the device stays LandscapeLeft, and after FaceDown was reached, 680 of 990
    // (0.69) is not yet enough to leave it. A reading of all zeros has no direction and keeps the
    // last orientation.
    const std::pair<glm::ivec3, DeviceOrientation> readings[] = {
        {{0, 980, 0}, LandscapeLeft}, {{0, 680, -720}, LandscapeLeft}, {{0, 500, -850}, FaceDown},
        {{0, 720, -680}, FaceDown},   {{0, 0, 0}, FaceDown},           {{0, 300, 900}, FaceUp},
        {{-980, 0, 0}, Portrait},
    };
    for (const auto& [raw, expected] : readings) {
        for (int axis = 0; axis < 3; ++axis) {
            WriteFileAtomically(chip / Format("in_accel_{0}_raw", "xyz"[axis]), Format("{0}\n", raw[axis]));
        }
        sensor->Poll();
        EXPECT_EQ(Input::Orientation(), expected) << raw.y << ", " << raw.z;
    }
}
