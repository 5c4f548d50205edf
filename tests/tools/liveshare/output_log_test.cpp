#include "tools/liveshare/output_log.h"

#include <thread>

#include "engine/ui/text.h"
#include "support/world_test.h"

using namespace Engine;

namespace {

class OutputLogTest : public Testing::WorldTest {};

TEST_F(OutputLogTest, TheWindowShowsTheNewestLinesOfTheLogFromAnyThread) {
    // Without a window the line goes to the engine log alone.
    Brisko::OutputLog::OutputDebugMessage("before any window");
    EXPECT_THAT(log.Take(LogKind::Log), testing::ElementsAre("before any window"));

    const auto object = SceneObject::Create("OutputWindow");
    const auto window = object->Add<Brisko::OutputLog>();
    window->outputLog = object->Add<Text>();
    window->longestHistory = 2;
    Brisko::OutputLog::OutputDebugMessage("first");
    std::thread([] { Brisko::OutputLog::OutputDebugMessage("from the network"); }).join();
    Brisko::OutputLog::OutputDebugMessage("last");
    StepFrames(1);
    EXPECT_EQ(window->outputLog->text, "from the network\nlast\n");
}

}  // namespace
