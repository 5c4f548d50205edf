/*
 * Feeds product events to a marketing manager through the dispatcher and compares the reports that
 * come out, by name, payload and order. The fixture sets up a sponsored deck and a started
 * manager, and empties the report list so that a test sees its own reports. Taking the reports
 * also clears them, which is why tests take them between steps. What a report says depends on more
 * than the event: stored settings, the chosen language and components registered beside the
 * manager play a part too.
 */
#include <functional>

#include "content/config/event_config.h"
#include "content/decks/custom_deck_data.h"
#include "engine/base/setting.h"
#include "engine/storage/files.h"
#include "product/gameplay_records.h"
#include "product/live_share_session.h"
#include "reports_fixture.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A phone in a meeting, as the live-share session tells it.
class InMeeting final : public Object, public Ostrel::ILiveShareSession {
public:
    Ostrel::LiveShareState State() const override { return {}; }
    Ostrel::LiveShareStatus GetLiveShareStatus() const override { return {}; }
    // The meeting status alone says that there is a meeting; state and share status keep their
    // default values. With these, a started round is expected to be reported as live_shared with
    // the role clue_giver.
    int GetLiveShareMeetingStatus() const override { return 1; }
};

class MarketingReportsTest : public ReportsTest {
protected:
    MarketingReportsTest() {
        sponsored = MakeDeck("com.brisko.Animals", "animals");
        // The promotion address is what makes the deck a sponsored one, which shows as the prefix
        // "sponsored." and as "True" in the payload.
        sponsored->promotionURL = "https://example.org/zoo";
        manager = std::make_shared<SwrveManager>(Ref<GameComponents>(components));
        // Registered before Init, in the same order as the later test that builds a manager of its
        // own.
        components->Register(manager);
        manager->Init();
        // Throws away whatever the start itself reported.
        TakeReports();
    }

    std::shared_ptr<DeckData> sponsored;
    std::shared_ptr<SwrveManager> manager;
};

TEST_F(MarketingReportsTest, ARoundReportsItsStartItsAnswersAndItsEndUnderTheDecksName) {
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN, sponsored));
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::PASSWORD_CORRECT, std::make_shared<CardTextData>("c0", "Cat")));
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::PASSWORD_PASSED, std::make_shared<CardTextData>("c1", "Dog")));
    // The count comes from the round's own record, which also holds the card that time ran out on.
    const auto result = std::make_shared<GameplaySessionResult>();
    // Two of the four are correct, while a single PASSWORD_CORRECT was dispatched above. An end
    // report that counted events would say 1, so the expected 2 can come only from this record.
    for (const bool correct : {true, false, true, false}) {
        result->results.push_back(std::make_shared<GameplayPasswordResult>("word"));
        result->results.back()->isCorrect = correct;
    }
    // The record has to be registered before the time runs out, because the end report is made
    // while that event is dispatched.
    components->Register(result);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::GAMEPLAY_TIME_END, sponsored));

    const auto reports = TakeReports();
    // Starting a round gives two reports, one under the deck's name and a general one; the two
    // answers and the end give one each.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0].event, "sponsored.free.animals.round_start");
    // Comparing the dumped text checks the order of the keys as well as their values.
    EXPECT_EQ(reports[0].payload.dump(), R"({"deck_type":"free","deck_name":"animals","sponsored":"True",)"
                                         R"("localization":"english","mode":"classic","role":"solo"})");
    EXPECT_EQ(reports[1].event, "round_start");
    EXPECT_EQ(reports[1].payload, reports[0].payload);
    EXPECT_EQ(reports[2].event, "sponsored.free.animals.correct_word");
    EXPECT_EQ(reports[2].payload["word"], "Cat");
    EXPECT_EQ(reports[3].event, "sponsored.free.animals.passed_word");
    EXPECT_EQ(reports[4].event, "sponsored.free.animals.round_end");
    EXPECT_EQ(reports[4].payload["cards_guessed"], "2");
}

TEST_F(MarketingReportsTest, EachProductEventBecomesItsReport) {
    const auto custom = std::make_shared<CustomDeckData>(std::make_shared<DeckConfig>());
    custom->shortDeckId = "mine";
    custom->customDeckSerializedData.isCustomDescription = true;
    custom->customDeckSerializedData.cards = {CustomCard("One"), CustomCard("Two"), CustomCard("Three")};
    const auto plain = MakeDeck("com.brisko.Plain", "plain");
    const auto event = std::make_shared<EventConfigItem>();
    event->Name = "halloween";
    const auto eventDeck = MakeDeck("com.brisko.Spooky", "spooky");
    // This deck differs from the plain one in its event details, and that is why restarting it is
    // reported, under the name halloween, while restarting the plain deck is not.
    eventDeck->eventDetails = event;

    struct Case {
        // Kept as a function so that the event is raised inside the loop, after the reports of the
        // case before have been taken. The lambdas refer to the decks above, which outlive the
        // loop.
        std::function<void()> raise;
        std::vector<std::string> reports;
        std::string payload;  // of the last report
    };
    // A time of 12.7 seconds is reported as "12", cut and not rounded. The parameter of the rating
    // popup is appended as it is, so ".Yes.Rate_App" becomes "RatingPrompt.Yes.Rate_App". An empty
    // list of names means that the event must not be reported at all.
    const std::vector<Case> cases = {
        {[&] { dispatcher->Dispatch(DeckEvent(DeckEvent::DECK_SELECTED, std::shared_ptr<DeckData>(custom))); },
         {"custom.deck_tap"},
         R"({"decks_area":"my_collection"})"},
        {[&] {
             dispatcher->Dispatch(
                 DeckEvent(DeckEvent::END_CUSTOM_DECK_CUSTOMIZATION, std::shared_ptr<DeckData>(custom)));
         },
         {"custom.done"},
         R"({"has_title":"","has_description":"True","has_cards":"False","has_cover_photo":"False","num_cards":"3"})"},
        {[&] { dispatcher->Dispatch(GameplayEvent(GameplayEvent::END_GAMEPLAY_EARLY, plain, 12.7f)); },
         {"free.plain.round_end_early"},
         R"({"deck_type":"free","deck_name":"plain","sponsored":"False","localization":"english","time_played":"12"})"},
        {[&] { dispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, plain)); }, {}, ""},
        {[&] { dispatcher->Dispatch(GameplayEvent(GameplayEvent::RESTART_LEVEL, eventDeck)); },
         {"special_event.halloween.roundrestart"},
         "{}"},
        {[&] { dispatcher->Dispatch(RecordingEvent(RecordingEvent::VIDEO_SAVED, plain)); },
         {"video.saved"},
         R"({"deck":"plain"})"},
        {[&] { dispatcher->Dispatch(UIEvent(UIEvent::RATE_POPUP_SHOWN, ".Yes.Rate_App")); },
         {"RatingPrompt.Yes.Rate_App"},
         "{}"},
        {[&] { dispatcher->Dispatch(UIEvent(UIEvent::QUIT_APPLICATION)); }, {"application_closed"}, "{}"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].raise();
        const auto reports = TakeReports();
        std::vector<std::string> names;
        for (const auto& report : reports) names.push_back(report.event);
        // The whole list is compared, so a surplus report fails the case just as a missing one
        // does.
        EXPECT_EQ(names, cases[i].reports) << "case " << i;
        // Calling back on an empty vector is undefined, and a case without reports has no payload
        // to compare.
        if (!reports.empty()) {
            EXPECT_EQ(reports.back().payload.dump(), cases[i].payload) << "case " << i;
        }
    }
}

TEST_F(MarketingReportsTest, ADeckWithoutTheChosenLanguageAndASharedRoundSayWhatWasPlayed) {
    // The deck has no Spanish cards, so the report names the missing language and the one used in
    // its place.
    gameData->language = Language::SPANISH;
    const auto session = std::make_shared<InMeeting>();
    // Registered after the manager was started, so the session has to be looked up when the round
    // is reported.
    components->Register(session);
    dispatcher->Dispatch(GameplayEvent(GameplayEvent::START_COUNTDOWN, sponsored));
    auto reports = TakeReports();
    // Stops the test before the first report is indexed in an empty list.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].payload["localization"], "missing SPANISH/English Used");
    EXPECT_EQ(reports[0].payload["mode"], "live_shared");
    EXPECT_EQ(reports[0].payload["role"], "clue_giver");

    LiveShareEvent enter(LiveShareEvent::ENTER_GAMEPLAY);
    // The event itself says who guesses. That outweighs the registered session, which has just led
    // to clue_giver for the same player.
    enter.IsGuesser = true;
    // This event names its deck by identifier, where the gameplay events above carry the deck
    // object.
    enter.DeckID = "com.brisko.Animals";
    dispatcher->Dispatch(enter);
    reports = TakeReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].payload["role"], "guesser");
}

TEST_F(MarketingReportsTest, ASharedRoundEndedByDisconnectReportsNoCountOfTheRoundBefore) {
    localData->SetLiveShareLastNumberOfGuessedCards(7);  // left by an earlier round
    LiveShareEvent enter(LiveShareEvent::ENTER_GAMEPLAY);
    enter.DeckID = "com.brisko.Animals";
    dispatcher->Dispatch(enter);
    dispatcher->Dispatch(LiveShareEvent(LiveShareEvent::END_ROUND));
    auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].event, "live_share_round_end");
    // Entering the round has to forget the stored 7. No result was written before the round ended,
    // so the report gives -1.
    EXPECT_EQ(reports[2].payload["cards_guessed"], "-1");

    dispatcher->Dispatch(enter);
    // Written after the round is entered; written before it, the 4 would be dropped just as the 7
    // was.
    localData->SetLiveShareLastNumberOfGuessedCards(4);  // as the shared result screen writes it
    dispatcher->Dispatch(LiveShareEvent(LiveShareEvent::END_ROUND));
    reports = TakeReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].payload["cards_guessed"], "4");
}

TEST_F(MarketingReportsTest, TheFirstSessionIsReportedOnceAndARestartReportsEveryEventOnce) {
    RelaunchKeepingSettings();
    // Both flags are set before Init, which is where the first session is reported and the flag
    // cleared. The manager is built anew, since the one from the fixture was started before the
    // relaunch.
    localData->SetSwrveFirstLaunch(true);
    localData->SetFirstLaunch(true);
    manager = std::make_shared<SwrveManager>(Ref<GameComponents>(components));
    components->Register(manager);
    manager->Init();
    EXPECT_FALSE(localData->IsSwrveFirstLaunch());
    auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "first_session");
    // Milliseconds have had 13 digits since 2001 and will until 2286; a value in seconds would
    // have 10.
    EXPECT_EQ(reports[0].payload["timestamp"].get<std::string>().size(), 13u);  // milliseconds since 1970

    // After Clean the manager must have stopped listening, so the event below leaves no report.
    manager->Clean();
    dispatcher->Dispatch(UIEvent(UIEvent::START_APPLICATION));
    EXPECT_THAT(TakeReports(), IsEmpty());
    manager->Init();
    dispatcher->Dispatch(UIEvent(UIEvent::START_APPLICATION));
    reports = TakeReports();
    // Exactly one report shows two things: the handlers were not attached twice, and the second
    // Init did not report the first session again.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, "application_start");
    EXPECT_EQ(reports[0].payload.dump(), R"({"mode":"classic"})");
}

// The report turns the parameter around: "False" gives a status of "True", and "True" gives
// "False". The blank at the end belongs to the keys "DNSStatus " and "appVersion ", and a lookup
// without it would miss them.
TEST_F(MarketingReportsTest, WithdrawingConsentReportsItWithTheBlankEndedKeys) {
    dispatcher->Dispatch(UIEvent(UIEvent::SELL_INFO_STATUS_CHANGED, "False"));
    dispatcher->Dispatch(UIEvent(UIEvent::SELL_INFO_STATUS_CHANGED, "True"));
    const auto reports = TakeReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].event, "DNS_CurrentState");
    EXPECT_EQ(reports[0].payload["DNSStatus "], "True");
    EXPECT_EQ(reports[0].payload["platform"], "Android");
    EXPECT_TRUE(reports[0].payload.contains("appVersion "));
    EXPECT_EQ(reports[1].payload["DNSStatus "], "False");
    // The installation keeps one identifier.
    EXPECT_EQ(reports[0].payload["IDFV"], reports[1].payload["IDFV"]);
    EXPECT_EQ(reports[0].payload["IDFV"].get<std::string>().size(), 32u);
}

TEST_F(MarketingReportsTest, ResourcesComeFromTheMarketingFileAndADamagedFileLeavesTheDefaults) {
    const auto file = dataFolder / "marketing.json";
    WriteFileAtomically(file, std::string_view(R"({"resources": {"bundle_config": {"config_name": "bundles_b.json"},
                            "menu_test": {"value": "big"}}})"));
    // The path is set before Init runs again, because that is when the resources are read.
    Settings::Set("marketing.file", file.string());
    manager->Init();
    // Three lookups: a value from the file, a known resource without the asked key, and an unknown
    // resource. The last two give back the default that the caller passed.
    EXPECT_EQ(manager->GetResource("bundle_config", "config_name", "bundles.json"), "bundles_b.json");
    EXPECT_EQ(manager->GetResource("bundle_config", "other", "x"), "x");
    EXPECT_EQ(manager->GetResource("absent", "value", "control"), "control");

    LooseABTestItem item;
    item.resourceID = "menu_test";
    // The value of the resource, here "big", is the key under which the variant is found; its
    // entry holds the name and the overrides.
    item.metaData[Value("big")] =
        Value(MakeMap({{Value("name"), Value("Big tiles")}, {Value("overrides"), Value(MakeMap({{"size", 2}}))}}));
    std::string name;
    const Value overrides = item.GetVariant(*manager, name);
    EXPECT_EQ(name, "Big tiles");
    ASSERT_TRUE(overrides.AsMap());
    item.resourceID = "absent";  // "control", which the item does not know
    // Given a value of its own, so that the check below can tell an untouched name from one that
    // was emptied.
    name = "kept";
    EXPECT_FALSE(item.GetVariant(*manager, name).AsMap());
    EXPECT_EQ(name, "kept");

    manager->Clean();
    // Cut off in the middle of an object, so the file cannot be parsed.
    WriteFileAtomically(file, std::string_view("{\"resources\": {"));
    manager->Init();
    // The default comes back and not "bundles_b.json", so nothing of the earlier file is left
    // after Clean and the failed read.
    EXPECT_EQ(manager->GetResource("bundle_config", "config_name", "bundles.json"), "bundles.json");
    EXPECT_EQ(log.Take(LogKind::Error).size(), 1u);
}

}  // namespace
}  // namespace Testing
