/*
 * Checks that the game clock holds still within a frame and that a version text yields the right
 * number and code. The clock test moves the simulated time, then steps a frame to see it arrive.
 * The version test feeds texts to VersionInfoSource, then compares the packaged version info with
 * the constants of the running program.
 */
#include "engine/base/application.h"
#include "engine/base/time.h"
#include "framework/data/date_time_provider.h"
#include "framework/data/version_info.h"
#include "support/world_test.h"

using namespace Norvane;

namespace {

class ClockAndVersionTest : public Testing::WorldTest {};

// Moving the simulated clock is not enough: the provider repeats the instant it first gave until
// StepFrames moves on.
TEST_F(ClockAndVersionTest, OneFrameReadsOneInstant) {
    const DateTime first = DateTimeProvider::GetTimeNow();
    Time::Simulate(DateTime(2026, 6, 15, 13));
    EXPECT_EQ(DateTimeProvider::GetTimeNow(), first);
    StepFrames();
    EXPECT_NE(DateTimeProvider::GetTimeNow(), first);
}

TEST_F(ClockAndVersionTest, VersionsGiveTheirNumberAndCode) {
    // The code grows by a factor of 100 per part: "1.2.3" gives (1 * 100 + 2) * 100 + 3 = 10203. A
    // part above 99 spills into the one before, so "1.234" gives 100 + 234 = 334. An empty part
    // ends the number, so "7..1." stops at 7.
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"1.2.3", "1.2.3", 10203}, {"2.10", "2.10", 210},   {"release-1.2.3-beta", "1.2.3", 10203},
        {"beta", "", 0},           {"1.234", "1.234", 334}, {"7..1.", "7", 7},
    };
    for (const auto& [version, number, code] : cases) {
        const VersionInfoSource source{version, "abc", "brisko", 0};
        EXPECT_EQ(source.GetVersionNumber(), number) << version;
        EXPECT_EQ(source.GetVersionCode(), code) << version;
    }
    EXPECT_ERROR((VersionInfoSource{"1.99999999999", "", "", 0}.GetVersionCode()), Overflow);
    VersionInfoSource later{"beta", "", "", 0};
    // This first read finds no number in "beta" and fixes that empty result, whatever version is
    // set to afterwards.
    EXPECT_EQ(later.GetVersionCode(), 0);
    later.version = "1.2";
    EXPECT_EQ(later.GetVersionNumber(), "") << "the version is read once";
    EXPECT_EQ((VersionInfoSource{"", "", "brisko", 0}.BundleAppName()), "brisko");

    const auto packaged = VersionInfo::GetDefaultVersionInfo();
    ASSERT_TRUE(packaged);
    EXPECT_EQ(packaged->BundleAppName(), "brisko");
    // The build writes what the program says of itself.
    EXPECT_EQ(packaged->version, Application::version);
    EXPECT_EQ(packaged->bundleIdentifier, Application::identifier);
    EXPECT_EQ(packaged->GetVersionCode(),
              (VersionInfoSource{std::string(Application::version), "", "", 0}.GetVersionCode()));
    EXPECT_GT(packaged->GetVersionCode(), 0);
    EXPECT_GT(packaged->revisionNumber, 0);
}

}  // namespace
