/*
 * Fills one ProfilingData by hand for two decks and checks what LogAll writes to the log: the
 * order of its blocks and the sums over both decks.
 */
#include "analytics/profiling_data.h"

#include "support/world_test.h"

namespace Testing {
namespace {

using Brisko::ProfilingData;
using testing::Contains;
using testing::HasSubstr;

class ProfilingDataTest : public WorldTest {};

TEST_F(ProfilingDataTest, TheDumpSumsEveryDecksTimersAndKeepsTheBlocksInOrder) {
    ProfilingData data;
    data.deckListLoadingTime = 1.5f;
    data.GetDeckData("animals").downloadingTime = 2;
    data.GetDeckData("animals").plainTextXml = 3;
    data.GetDeckData("movies").downloadingTime = 0.25f;
    data.GetDeckData("movies").plainTextXml = 4;
    EXPECT_EQ(data.deckProfilingData.size(), 2u);
    EXPECT_EQ(data.GetDeckData("animals").plainTextXml, 3);  // the same record again

    data.LogAll();
    const auto lines = log.Take(Engine::LogKind::Log);
    // Stops the test if the list is short, since the indexes below reach up to lines[8].
    ASSERT_GE(lines.size(), 10u);
    EXPECT_THAT(lines[0], HasSubstr("PROFILING: Deck list\nloading Time: 1.5\n"));
    EXPECT_THAT(lines[1], HasSubstr("PROFILING: Content Items\n"));
    EXPECT_THAT(lines[1], HasSubstr("Config downloading Time:: 0\n"));
    EXPECT_THAT(lines[8], HasSubstr("PROFILING: Initial Decks\n"));
    // The decks give 2 + 0.25 = 2.25 here and 3 + 4 = 7 below; the deck list's own 1.5 is not part
    // of the sum.
    EXPECT_THAT(lines, Contains(HasSubstr("Total downloadingTime time: 2.25\n")));
    EXPECT_THAT(lines, Contains(HasSubstr("Total plainTextXmls: 7\n")));
    EXPECT_THAT(lines, Contains(HasSubstr("Total Game Initialization Time: ")));
}

}  // namespace
}  // namespace Testing
