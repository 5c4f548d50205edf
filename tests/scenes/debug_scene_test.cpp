/*
 * Checks that the scene named debug offers the crash button and that an ordinary launch shows none
 * of the developer tools. The first test follows two errors from the button into the log and the
 * crash report file; the second looks for the tools both on the screen and among the world's
 * objects.
 */
#include <sstream>

#include "engine/base/application.h"
#include "engine/services/reporting_clients.h"
#include "engine/storage/files.h"
#include "support/game_player.h"
#include "support/world_test.h"

using namespace Engine;
using testing::HasSubstr;

namespace {

constexpr const char* toTheMenu = R"(wait "Ready to play?" 10
tap "Play"
wait-event MAINMENU_SHOWN 30
step 1
)";

class DebugSceneTest : public Testing::WorldTest {
protected:
    std::ostringstream output;
};

}  // namespace

TEST_F(DebugSceneTest, TheCrashButtonReportsOneHandledAndOneUnhandledError) {
    Testing::GamePlayer player(output, {.scene = "debug"});
    CrashClient::Shared().SetCollectionEnabled(true);
    player.Play(std::string(toTheMenu) + "tap \"DEV\"\nwait \"Developer\" 1\n");

    // The second error is meant to escape the button, so the player stops at it.
    EXPECT_THAT([&] { player.Play("tap \"Test crash report\""); },
                testing::ThrowsMessage<std::exception>(HasSubstr("TEST 2")));
    CrashClient::Shared().SetCollectionEnabled(false);

    // ElementsAre wants exactly one entry: the handled error must not be logged as an exception,
    // though the report file holds both.
    EXPECT_THAT(log.Take(LogKind::Exception), testing::ElementsAre(HasSubstr("TEST 2")));
    EXPECT_THAT(log.Take(LogKind::Log), testing::Contains("IsCrashlyticsCollectionEnabled True"));
    const std::string reports = ReadTextFile(Application::PersistentDataPath() / "reports" / "crashes.jsonl");
    EXPECT_THAT(reports, HasSubstr("TEST 1"));
    EXPECT_THAT(reports, HasSubstr("TEST 2"));
}

TEST_F(DebugSceneTest, ANormalLaunchShowsNoDeveloperTools) {
    Testing::GamePlayer player(output);
    player.Play(std::string(toTheMenu) + "absent \"DEV\"\nabsent \"Developer\"\nabsent \"test build\"");
    // The script looks for words on the screen; these two look for the objects themselves.
    EXPECT_FALSE(world->Find("DebugSettings"));
    EXPECT_FALSE(world->Find("DebugPanel"));
}
