/*
 * Starts the whole game through a scripted player and checks the files that the attribution,
 * measurement, traces, marketing and crash clients leave behind. Launch sets the country and plays
 * a script, Take turns a client's new lines into short texts, and RelaunchAfterTheMenu ends one
 * run so that Launch can begin the next on the same data. The tests differ in country, in consent
 * and in what goes wrong.
 */
#include <sstream>

#include "analytics/initializers.h"
#include "engine/base/setting.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"
#include "engine/ui/image.h"
#include "menu/footer/ui_sell_information_panel.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/custom_adjust_event.h"
#include "support/game_player.h"
#include "support/world_test.h"

namespace Testing {
namespace {

using namespace Brisko;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Taps through the welcome card. Starts after RelaunchAfterTheMenu play only the wait, since the
// first launch is over by then.
constexpr const char* firstLaunch = "wait \"Ready to play?\" 10\ntap \"Play\"\nwait-event LOADING_COMPLETE 60\n";

/// Throws from its first frame, as any broken hook of the game might.
class Faulty final : public Component {
    void Update() override {
        // The exchange sets the flag before the throw, so only the first frame throws and later
        // ones pass.
        if (!std::exchange(thrown, true)) throw std::runtime_error("the cards fell on the floor");
    }
    bool thrown = false;
};

/// What the reporting clients have written by the end of a start of the whole game.
class StartupReportsTest : public WorldTest {
protected:
    void Launch(const std::string& script, const std::string& country = "FR") {
        // Set before the player is made, so that the game finds the country from its first frame.
        Settings::Set("device.country", country);
        player = std::make_shared<GamePlayer>(output);
        player->Play(script);
    }

    void RelaunchAfterTheMenu() {
        // The local data is reached through the running game, so the flag is cleared before the
        // player is dropped and the world relaunched.
        ComponentsProvider::Shared()->Get<BriskoLocalData>()->SetFirstLaunch(false);
        player = nullptr;
        output.str("");
        Relaunch();
    }

    /// "event label=value ..." for every line of the client's file since the last call.
    std::vector<std::string> Take(const std::string& client) {
        std::vector<std::string> lines;
        const auto path = dataFolder / "reports" / (client + ".jsonl");
        if (!std::filesystem::exists(path)) return lines;
        std::istringstream file(ReadTextFile(path));
        std::size_t index = 0;
        for (std::string line; std::getline(file, line); ++index) {
            if (index < taken[client]) continue;
            const auto json = ParseJson(line);
            std::string text = json.at("event").get<std::string>();
            const Json payload = json.value("payload", Json::object());
            for (const auto& [key, value] : payload.items()) {
                // Leaves out two labels so that tests can compare whole lines. An event "start"
                // with the payload cs_ucfr "1" becomes "start cs_ucfr=1". Values have to be
                // strings, or get throws.
                if (key != "seconds" && key != "where") text += " " + key + "=" + value.get<std::string>();
            }
            lines.push_back(text);
        }
        taken[client] = index;
        return lines;
    }

    /// The menu's switch, as the legal card holds it.
    Ref<UISellInformationPanel> SellSwitch() {
        const auto root = SceneObject::Create("Sell");
        // Kept inactive until its fields are filled in, so that the panel first becomes active as
        // a complete one.
        root->SetActive(false);
        const auto panel = root->Add<UISellInformationPanel>();
        panel->content = SceneObject::Create("Content", root);
        panel->slider = SceneObject::Create("Slider", panel->content);
        panel->button = SceneObject::Create("Knob", panel->slider);
        panel->activeBackground = SceneObject::Create("On", panel->slider)->Add<Image>();
        root->SetActive(true);
        return panel;
    }

    std::ostringstream output;
    std::shared_ptr<GamePlayer> player;
    std::map<std::string, std::size_t> taken;
};

TEST_F(StartupReportsTest, AFirstStartCountsTheLaunchStartsMeasurementWithConsentAndTimesStartUp) {
    Launch(firstLaunch);
    EXPECT_THAT(Take("attribution"), ElementsAre("launch environment=production", "opened environment=production"));
    EXPECT_THAT(Take("measurement"), ElementsAre("start cs_ucfr=1"));
    EXPECT_THAT(Take("traces"),
                ElementsAre("configs_load is_first_run=yes", "init_commands_processing is_first_run=yes"));

    RelaunchAfterTheMenu();
    Launch("wait-event LOADING_COMPLETE 60");
    // The counts of lines taken carry over the relaunch, so these are the second run's lines
    // alone.
    EXPECT_THAT(Take("attribution"), ElementsAre("launch environment=production", "opened environment=production"));
    EXPECT_THAT(Take("traces"),
                ElementsAre("configs_load is_first_run=no", "init_commands_processing is_first_run=no"));
}

TEST_F(StartupReportsTest, InTheUSSwitchingSellingOffSilencesAttributionAndLabelsMeasurementNowAndNextStart) {
    Launch(firstLaunch, "US");
    // Drops what the start itself wrote, so that the checks below see only what the switch brings
    // about.
    Take("attribution");
    Take("measurement");
    Take("marketing");

    SellSwitch()->ToggleButton();
    player->Play("step 1");
    EXPECT_FALSE(ComponentsProvider::Shared()->Get<BriskoLocalData>()->IsSellInfo());
    EXPECT_THAT(Take("measurement"), ElementsAre("hidden cs_ucfr=0"));
    EXPECT_THAT(Take("marketing"), Contains(HasSubstr("DNSStatus =True")));
    // Tracks an event on purpose: the empty list below then shows that the client keeps silent,
    // not merely that nothing happened.
    CustomAdjustEvent::Track(CustomAdjustEvent::ONE_ROUND_COMPLETE);
    EXPECT_THAT(Take("attribution"), IsEmpty());

    RelaunchAfterTheMenu();
    Launch("wait-event LOADING_COMPLETE 60", "US");
    // The choice was stored, so the new run writes no launch line at all, and measurement starts
    // with 0 where a first start with consent has 1.
    EXPECT_THAT(Take("attribution"), IsEmpty());
    EXPECT_THAT(Take("measurement"), ElementsAre("start cs_ucfr=0"));
}

TEST_F(StartupReportsTest, AnExceptionThatEscapesAHookReachesTheCrashReports) {
    Launch(firstLaunch);
    EXPECT_TRUE(FirebaseInitializer::IsInitialized());
    SceneObject::Create("Faulty")->Add<Faulty>();
    // The player reports the escaped exception as a failed scenario, while the crash report keeps
    // the original text.
    EXPECT_THROW(player->Play("step 0.1"), ScenarioFailure);
    const auto crashes = Take("crashes");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_THAT(crashes[0], HasSubstr("the cards fell on the floor"));
    log.Take(LogKind::Exception);
}

TEST_F(StartupReportsTest, AnUnwritableReportsFolderIsLoggedOnceAndTheGameGoesOn) {
    // A file where the folder should be.
    WriteFileAtomically(dataFolder / "reports", std::string_view("in the way"));
    Launch(firstLaunch);
    // Take empties the log, so the three checks share this one copy.
    const auto errors = log.Take(LogKind::Error);
    EXPECT_THAT(errors, Contains(HasSubstr("Can't write the report file")));
    EXPECT_THAT(errors, Contains(HasSubstr("Could not resolve all Firebase dependencies")));
    // A normal start writes two attribution lines, launch and opened. Logging each failed write
    // would therefore give two errors here.
    EXPECT_LE(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& line) { return line.find("attribution.jsonl") != std::string::npos; }),
        1);
}

}  // namespace
}  // namespace Testing
