/*
 * Tests the services around the game one by one: stored settings, the network monitor, font lookup
 * and folder copying. Settings are written through one interface and read through the other, which
 * pins down their keys and stored forms. The monitor tests point its probe at chosen pages, let
 * game time pass and compare the events it sent.
 */
#include "engine/render/resources.h"
#include "engine/storage/files.h"
#include "framework/core/event_dispatcher.h"
#include "framework/data/preferences_data_store.h"
#include "product/brisko_local_data.h"
#include "product/builtin_font_lookup.h"
#include "product/file_utils.h"
#include "product/network_monitor.h"
#include "product/product_events.h"
#include "support/compression.h"
#include "support/web_server.h"
#include "support/world_test.h"

using namespace Brisko;

namespace {

using ShellServicesTest = Testing::WorldTest;

TEST_F(ShellServicesTest, StoredSettingsKeepTheirKeysAndForms) {
    const auto store = std::make_shared<PreferencesDataStore>();
    BriskoLocalData data(store);
    EXPECT_TRUE(data.IsFirstLaunch() && !data.IsFirstLaunchSet() && data.IsSellInfo());

    data.SetLastCardSeenDateTime("d", "Big Ben");
    // The space in the card's name becomes an underscore in the key, and the time is stored as
    // ticks.
    EXPECT_EQ(store->GetLong("CardLastSeenTime_d_Big_Ben", 0), DateTime::Now().Ticks());
    data.SetLiveShareFTUENextShow(DateTime::Max());
    // The stored text ends at whole seconds, so the largest date comes back without its fraction.
    EXPECT_EQ(store->GetString("LIVE_SHARE_FTUE_SHOW_DATE", ""), "12/31/9999 23:59:59");
    EXPECT_EQ(data.GetLiveShareFTUENextShow(), DateTime(9999, 12, 31, 23, 59, 59));

    // An earlier time doesn't replace a later one: after 20 and then 10, 20 remains.
    data.SetLastPlayTime("d", 20);
    data.SetLastPlayTime("d", 10);
    EXPECT_EQ(data.GetLastActionTime("d"), 20);

    // Values that can't be used are read as the defaults: a word that names no known language
    // gives English, and negative ticks give the smallest date.
    store->SetString("LANGUAGE", "spanish");
    store->SetLong("d_Click_time", -5);
    EXPECT_EQ(data.GetLanguage(), Language::ENGLISH);
    EXPECT_EQ(data.GetLastDeckClick("d"), DateTime::Min());
}

TEST_F(ShellServicesTest, AnyAnswerIsAConnectionAndOnlyChangesAreAnnounced) {
    const auto dispatcher = std::make_shared<EventDispatcher>();
    ComponentsProvider::Shared()->components = std::make_shared<GameComponents>();
    ComponentsProvider::Shared()->Register(dispatcher);
    std::vector<std::string> events;
    dispatcher->onDispatch += Unowned([&](const Event& event) { events.push_back(event.Name()); });

    const auto monitor = Spawn<NetworkMonitor>();
    // A file that doesn't exist still yields an answer, and any answer counts as a connection.
    monitor->probeUrl = "packaged://no-such-file";
    monitor->Init();
    // Six seconds cover the probes at 0 and 5 s; both are answered, yet one event is expected.
    StepSeconds(6);
    monitor->probeUrl = "http://127.0.0.1:1/";
    // The next probe is due at 10 s, four seconds into this wait. From then on the failures repeat
    // every second, and again a single event may come of them.
    StepSeconds(7);
    EXPECT_THAT(events, testing::ElementsAre("NETWORK_CONNECTED", "NETWORK_DISCONNECTED"));
}

TEST_F(ShellServicesTest, AnAnswerPastTheProbesBoundIsAnAnswerAndIsNotAskedForAgainAtOnce) {
    // The pages are stored already compressed, so the server has to name the encoding for the
    // client to inflate them.
    Testing::WebServer server(
        "location /br/ { add_header Content-Encoding br; } location /gzip/ { add_header Content-Encoding gzip; }");
    server.Trust();
    // Pages of a few hundred kilobytes that inflate beyond every bound a request may take.
    server.Put("/br/inflating", Testing::BrotliZeros(std::size_t{300} << 20));
    server.Put("/gzip/inflating", Testing::GzipZeros(std::size_t{300} << 20));
    const auto dispatcher = std::make_shared<EventDispatcher>();
    ComponentsProvider::Shared()->components = std::make_shared<GameComponents>();
    ComponentsProvider::Shared()->Register(dispatcher);
    std::vector<std::string> events;
    dispatcher->onDispatch += Unowned([&](const Event& event) { events.push_back(event.Name()); });

    const auto monitor = Spawn<NetworkMonitor>();
    // The same monitor is set up anew for the second page. It still knows that it is connected, so
    // both rounds together announce it once.
    for (const char* page : {"/br/inflating", "/gzip/inflating"}) {
        monitor->probeUrl = server.Url(page);
        monitor->Init();
        // Eleven seconds take in the third probe at 10 s and end well before a fourth at 15 s.
        StepSeconds(11);
        // Asked at 0, 5 and 10 s, as for any answer; a page taken for no connection is asked for every second.
        EXPECT_EQ(server.TakeRequests().size(), 3u) << page;
    }
    EXPECT_THAT(events, testing::ElementsAre("NETWORK_CONNECTED"));
}

TEST_F(ShellServicesTest, AnUnknownFontFallsBackAndIsLogged) {
    const BuiltinFontLookup fonts;
    // Without this check two missing fonts would compare as equal, and the next line would prove
    // nothing.
    ASSERT_TRUE(Resources::LoadFont("inter"));
    // The second name leads to the font although it is written with a capital; when neither name
    // is known, helveticaNeue is given.
    EXPECT_EQ(fonts.GetFont("avenirnext", "Inter"), Resources::LoadFont("inter"));
    EXPECT_EQ(fonts.GetFont("a", "b"), Resources::LoadFont("helveticaNeue"));
    EXPECT_EQ(log.Take(LogKind::Error).size(), 3u);
}

TEST_F(ShellServicesTest, CopyingAFolderOverwritesNothing) {
    std::filesystem::create_directories(dataFolder / "from/inner");
    WriteFileAtomically(dataFolder / "from/a", "a");
    WriteFileAtomically(dataFolder / "from/inner/b", "b");
    // Without recursion the files at the top are copied and the inner folder is left out
    // altogether.
    FileUtils::CopyDirectory(dataFolder / "from", dataFolder / "flat", false);
    FileUtils::CopyDirectory(dataFolder / "from", dataFolder / "deep", true);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "flat/inner"));
    EXPECT_EQ(ReadTextFile(dataFolder / "deep/inner/b"), "b");
    // The file "a" is in "flat" from the first copy, so copying again must fail instead of
    // replacing it.
    EXPECT_ERROR(FileUtils::CopyDirectory(dataFolder / "from", dataFolder / "flat", false), Io);
}

}  // namespace
