/*
 * Runs the desktop portal client against a fake portal on a private session bus, with no real
 * desktop involved. FakePortal starts both processes in a temporary folder, and small files there
 * carry the signals back: ready, asked and closed. Ask makes one direct call with short limits,
 * and the tests compare its outcome with the fake's mode. The last fixture goes through
 * Desktop::PickPicture instead, reaching the fake by way of a setting, and checks when the game's
 * own picker takes over.
 */
#include "engine/device/desktop_portal.h"

#include <sstream>
#include <thread>

#include "engine/device/desktop.h"
#include "engine/storage/files.h"
#include "support/loopback.h"
#include "support/scenario_player.h"
#include "support/world_test.h"

using namespace Engine;
namespace fs = std::filesystem;
using Outcome = DesktopPortal::FileChoice::Outcome;

namespace {

/// A stand-in for the desktop's portal: it notes what it was asked, then chooses the given address, cancels, never
/// answers the player's part ("silent") or never takes the question at all ("mute").
constexpr const char* fakePortal = R"(import os, sys
import dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

address, mode, answer = sys.argv[1:4]
DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(address)


class Request(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Request")
    def Close(self):
        open("closed", "w").close()

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Portal(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.FileChooser", in_signature="ssa{sv}", out_signature="o",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def OpenFile(self, parent, title, options, sender, reply, error):
        with open("asked.part", "w") as out:
            out.write(title + "\n")
            for name, patterns in options.get("filters", []):
                out.write(name + ": " + " ".join(str(pattern) for kind, pattern in patterns) + "\n")
        os.rename("asked.part", "asked")
        if mode == "mute":
            return
        path = "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), options["handle_token"])
        request = Request(bus, path)
        reply(path)

        def respond():
            if mode == "choose":
                request.Response(dbus.UInt32(0), {"uris": dbus.Array([answer], signature="s")})
            elif mode == "cancel":
                request.Response(dbus.UInt32(1), dbus.Dictionary({}, signature="sv"))
            return False

        GLib.timeout_add(50, respond)


portal = Portal(bus, "/org/freedesktop/portal/desktop")
if mode != "absent":
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
open("ready", "w").close()
GLib.MainLoop().run()
)";

// Format fills {0} with the socket path inside the temporary folder, so each fake has a bus of its
// own.
constexpr const char* busConfiguration =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={0}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Polls every 10 ms for up to 1000 tries, about ten seconds, and reports a timeout as false rather
// than failing by itself. The last look catches a file that appeared during the final sleep.
bool WaitFor(const fs::path& file) {
    for (int tries = 0; tries < 1000 && !fs::exists(file); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(file);
}

/// A private session bus with the fake portal on it.
class FakePortal {
public:
    // The order matters: the bus must have created its socket before the portal script connects to
    // it. The script writes its ready file after the step that claims the portal's name (skipped
    // for "absent"), so once both waits have succeeded a question can be asked at once.
    explicit FakePortal(const std::string& mode, const std::string& answer = "") {
        // A session bus of its own, which starts no service on demand: only the fake answers.
        WriteFileAtomically(folder / "bus.conf", Format(busConfiguration, (folder / "bus").string()));
        bus = Testing::SpawnIn(folder.Path(), "dbus-daemon --config-file=bus.conf --nofork --nopidfile 2>bus.log");
        EXPECT_TRUE(WaitFor(folder / "bus")) << "no bus";
        WriteFileAtomically(folder / "portal.py", fakePortal);
        // The distribution's Python, which has its D-Bus bindings.
        portal = Testing::SpawnIn(
            folder.Path(), Format("/usr/bin/python3 portal.py '{0}' {1} '{2}' 2>portal.log", address, mode, answer));
        EXPECT_TRUE(WaitFor(folder / "ready")) << ReadTextFile(folder / "portal.log");
    }
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;
    ~FakePortal() {
        Testing::Kill(portal);
        Testing::Kill(bus);
    }

    std::string Asked() const { return fs::exists(folder / "asked") ? ReadTextFile(folder / "asked") : ""; }
    // The call to Close may reach the script after the client has already returned, so this waits
    // for its trace instead of looking once.
    bool WasClosed() const { return WaitFor(folder / "closed"); }

    // Declared before address, whose initialiser uses it. It is also destroyed after the
    // destructor's body, when both processes have been killed.
    Testing::TemporaryFolder folder;
    const std::string address = "unix:path=" + (folder / "bus").string();

private:
    pid_t bus = 0;
    pid_t portal = 0;
};

// The two limits tell the failures apart: without a reply to the question in 2 s the portal counts
// as unavailable, without the player's answer in 1.5 s the choice counts as cancelled. The stop
// flag stays false throughout.
DesktopPortal::FileChoice Ask(const std::string& address) {
    const std::atomic<bool> stop = false;
    // Short, for a quick test, yet long enough for a busy machine's fake to answer what it does answer.
    const DesktopPortal::Limits limits{.reply = std::chrono::seconds(2), .answer = std::chrono::milliseconds(1500)};
    return DesktopPortal::ChoosePicture(address, "Choose a picture", limits, stop);
}

}  // namespace

TEST(DesktopPortalTest, TheChosenFileComesBackAndEveryOtherEndIsCancelledOrLeftToTheGame) {
    {
        const FakePortal chooser("choose", "file:///home/ana/My%20Pictures/Beach%C3%B1.JPG");
        const auto choice = Ask(chooser.address);
        EXPECT_EQ(choice.outcome, Outcome::Chosen);
        // The address is percent-decoded byte by byte: %20 is a space, and %C3%B1 are the two
        // UTF-8 bytes of ñ.
        EXPECT_EQ(choice.file, "/home/ana/My Pictures/Beachñ.JPG");
        EXPECT_EQ(chooser.Asked(),
                  "Choose a picture\nPictures: image/png image/jpeg *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG\n");
    }
    for (const char* unreadable : {"https://example.com/cat.png", "file:///tmp/cat.png%00.jpg"}) {
        const FakePortal elsewhere("choose", unreadable);
        EXPECT_EQ(Ask(elsewhere.address).outcome, Outcome::Cancelled) << unreadable << ": only a local file is read";
    }
    // The temporary fake lives until the end of the full expression, so it is still running while
    // Ask talks to it.
    EXPECT_EQ(Ask(FakePortal("cancel").address).outcome, Outcome::Cancelled);
    {
        const FakePortal silent("silent");
        EXPECT_EQ(Ask(silent.address).outcome, Outcome::Cancelled);
        EXPECT_TRUE(silent.WasClosed()) << "the dialog left open is closed";
    }
    // The time measured includes starting the bus and the script, so the bound is far wider than
    // the 2 s reply limit.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(FakePortal("mute").address).outcome, Outcome::Unavailable);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(Ask(FakePortal("absent").address).outcome, Outcome::Unavailable);
    EXPECT_EQ(Ask("unix:path=/nonexistent/bus").outcome, Outcome::Unavailable);
}

TEST(DesktopPortalTest, OnlyALocalFileAddressGivesAPath) {
    // An empty path means refused. The scheme is matched without regard to case, and localhost
    // counts as local. In %2.png the percent sign is not followed by two hex digits, so it stays
    // as written.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"file:///a%20b/c.png", "/a b/c.png"},
        {"FILE:///x.jpg", "/x.jpg"},
        {"file://localhost/x.jpg", "/x.jpg"},
        {"file:///100%25.png", "/100%.png"},
        {"file:///caf\xc3\xa9%2.png", "/caf\xc3\xa9%2.png"},
        {"file://otherhost/x.jpg", ""},
        // A NUL ends the name where the file is opened, so it would open another file than the one named.
        {"file:///x.png%00.jpg", ""},
        {"file:///home/ana/%00", ""},
        {"https://a.example/x.jpg", ""},
        {"/x.jpg", ""},
    };
    for (const auto& [uri, path] : cases) EXPECT_EQ(DesktopPortal::PathOfFileUri(uri), path) << uri;
}

namespace {

class PortalPickerTest : public Testing::WorldTest {
protected:
    void Play(const std::string& script) { player.Play(script); }

    std::ostringstream output;
    Testing::ScenarioPlayer player{output};
    std::vector<std::string> pictures;
    // Each report adds one entry, with "nothing" for an empty choice, so the list shows both the
    // results and how often the callback ran.
    Desktop::PictureCallback notePicture =
        Unowned([this](const std::optional<fs::path>& file) { pictures.push_back(file.value_or("nothing")); });
};

}  // namespace

TEST_F(PortalPickerTest, ThePickerAsksThePortalAndOpensItsOwnWhereNoneAnswers) {
    const FakePortal chooser("choose", "file:///tmp/beach.jpg");
    Settings::Set(Desktop::portalBusSetting.Key(), chooser.address);
    Desktop::PickPicture(notePicture);
    // The pick is still open here: its result is delivered while frames are stepped, not inside
    // the call.
    EXPECT_TRUE(Desktop::IsPickingPicture());
    Play("step 0.1");
    EXPECT_FALSE(Desktop::IsPickingPicture());
    EXPECT_THAT(pictures, testing::ElementsAre("/tmp/beach.jpg"));
    Play("absent \"Choose a picture\"");

    // The first fake is still alive, but the setting now names a bus without a portal, so the game
    // opens its own dialog and Cancel reports an empty choice.
    const FakePortal nobody("absent");
    Settings::Set(Desktop::portalBusSetting.Key(), nobody.address);
    Desktop::PickPicture(notePicture);
    Play("wait \"Choose a picture\" 1\ntap \"Cancel\"");
    EXPECT_THAT(pictures, testing::ElementsAre("/tmp/beach.jpg", "nothing"));
}
