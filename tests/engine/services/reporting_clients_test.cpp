/*
 * Drives the clients that write events to files under the reports folder and checks them by
 * reading those files back, since the files are what the calls leave behind. The fixture turns a
 * client's name into its path and pulls the event names out of the file in order. The clients are
 * reached through Shared(), so the calls of a test act on one object and their order is part of
 * what is tested. The campaign test goes another way: it feeds a JSON file to the marketing client
 * and hears the answers through a listener.
 */
#include "engine/services/reporting_clients.h"

#include <sstream>

#include "engine/base/setting.h"
#include "engine/services/marketing_client.h"
#include "engine/storage/files.h"
#include "support/world_test.h"

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class ReportingClientsTest : public Testing::WorldTest {
protected:
    std::filesystem::path File(const std::string& name) const { return dataFolder / "reports" / (name + ".jsonl"); }

    /// The events of the client's file, in order.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> events;
        // A client that has recorded nothing may have no file yet; that counts as no events, not
        // as a failed read.
        if (!std::filesystem::exists(File(name))) return events;
        std::istringstream lines(ReadTextFile(File(name)));
        for (std::string line; std::getline(lines, line);) {
            // The 9 is the length of the searched key with its quotes and colon, so the name runs
            // from there to the next quote. Each line must hold the key, and a name must hold no
            // escaped quote, or the wrong text is cut out.
            const auto at = line.find(R"("event":")") + 9;
            events.push_back(line.substr(at, line.find('"', at) - at));
        }
        return events;
    }
};

TEST_F(ReportingClientsTest, AFullReportFileMakesWayAndKeepsOnlyOneOlderFile) {
    ReportFile file("bulk");
    const std::string text(1000, 'x');
    // The lines come to more than 1.2 million bytes, which has to exceed maxBytes for the older
    // file to appear at all.
    for (int i = 0; i < 1200; ++i) file.Append("line" + std::to_string(i), {{"text", text}});
    const auto previous = dataFolder / "reports" / "bulk.previous.jsonl";
    ASSERT_TRUE(std::filesystem::exists(previous));
    // The slack of 2000 bytes leaves room for the one line that may cross the limit.
    EXPECT_LE(std::filesystem::file_size(File("bulk")), ReportFile::maxBytes + 2 * text.size());
    EXPECT_LE(std::filesystem::file_size(previous), ReportFile::maxBytes + 2 * text.size());
    EXPECT_EQ(Events("bulk").back(), "line1199");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dataFolder / "reports")) ++files;
    EXPECT_EQ(files, 2u);
}

TEST_F(ReportingClientsTest, AttributionRecordsOnlyOnceStartedAndWhileSwitchedOn) {
    AttributionClient& client = AttributionClient::Shared();
    client.SetEnabled(true);
    // Being enabled is not enough: an event before Start is dropped, not kept for later, so it is
    // missing from the final list.
    client.TrackEvent("early");
    client.Start(AttributionClient::Environment::Production);
    client.TrackEvent("first");
    client.SetEnabled(false);
    client.TrackEvent("silenced");
    client.SetEnabled(true);
    client.TrackEvent("again");
    EXPECT_THAT(Events("attribution"), ElementsAre("first", "again"));
}

TEST_F(ReportingClientsTest, ATraceReportsItsAttributesAndTimeAndARestartBeginsItAnew) {
    TraceClient& traces = TraceClient::Shared();
    // Before the start there is no trace to take an attribute or to end, and the second SetEnd
    // further down finds it already ended. One line is therefore expected in all.
    traces.SetAttribute("load", "ignored", "before start");
    traces.SetEnd("load");
    traces.SetStart("load");
    traces.SetAttribute("load", "dropped", "yes");
    // Starting a running trace again throws away the attributes set so far without reporting it.
    traces.SetStart("load");
    traces.SetAttribute("load", "is_first_run", "no");
    traces.SetEnd("load");
    traces.SetEnd("load");
    const std::string text = ReadTextFile(File("traces"));
    EXPECT_THAT(Events("traces"), ElementsAre("load"));
    EXPECT_THAT(text, HasSubstr(R"("is_first_run":"no")"));
    EXPECT_THAT(text, HasSubstr(R"("seconds":")"));
    EXPECT_EQ(text.find("dropped"), std::string::npos);
}

/// Hears the client's answers.
class Listener final : public IInAppMessageListener {
public:
    void OnAction(const std::string& customAction) override { heard.push_back("action " + customAction); }
    void OnShow(const Campaign& message) override { heard.push_back("show " + message.name); }
    void OnDismiss(const Campaign& message) override { heard.push_back("dismiss " + message.name); }
    std::vector<std::string> heard;
};

TEST_F(ReportingClientsTest, ACampaignIsAnsweredOnceAndARemovedOneIsNotOfferedOnTheNextStart) {
    const auto file = dataFolder / "marketing.json";
    WriteFileAtomically(file, std::string_view(R"({"campaigns": [{"name": "one", "buttons": [{"action": "go"}]},
                                                                {"name": "two"}]})"));
    Settings::Set("marketing.file", file.string());
    const auto listener = std::make_shared<Listener>();
    MarketingClient& client = MarketingClient::Shared();
    client.Start({.messagingEnabled = true, .listener = listener});
    auto waiting = client.MessageCenterCampaigns();
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].buttons[0].action, "go");

    // Removal takes the campaign off later offers, yet the one held in waiting can still be shown.
    // The first answer settles it, so the empty one after it reaches the listener neither as an
    // action nor as a dismissal.
    client.RemoveCampaign(waiting[0]);
    client.ShowCampaign(waiting[0]);
    client.Answer("go");
    client.Answer("");
    EXPECT_THAT(listener->heard, ElementsAre("show one", "action go"));

    Relaunch();
    Settings::Set("marketing.file", file.string());
    MarketingClient& next = MarketingClient::Shared();
    // Start may be called again: with messaging off nothing is offered, and turning it on brings
    // the list back. Campaign "one" stays away because its removal outlived the relaunch.
    next.Start({.messagingEnabled = false});
    EXPECT_THAT(next.MessageCenterCampaigns(), IsEmpty());
    next.Start({.messagingEnabled = true});
    waiting = next.MessageCenterCampaigns();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].name, "two");
}

}  // namespace
